/*
 * Builds a popup, opens it and takes it down. init registers the touch listener and starts the
 * opening animation, show places the layer and puts it on the PopupManager stack, and removeDialog
 * plays the closing animation before undoing both. The layer from create is autoreleased, so show
 * has to follow soon unless the caller retains it. The hub lookup is one process-wide function
 * that show asks for a parent.
 */
#include "Common/PopupLayer.h"

#include "Common/PopupManager.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Scene.h"
#include "engine/base/Sequence.h"

namespace {
PopupLayer::HubLookup& hubLookup() {
    static PopupLayer::HubLookup lookup;
    return lookup;
}
}  // namespace

void PopupLayer::setHubLookup(HubLookup lookup) {
    hubLookup() = std::move(lookup);
}

PopupLayer* PopupLayer::create() {
    auto* p = new PopupLayer();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PopupLayer::~PopupLayer() {
    if (listener_) listener_->release();
}

bool PopupLayer::init() {
    if (!Node::init()) return false;
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                                  this);
    showDialog();
    setLocalZOrder(kPopupZOrder);
    return true;
}

bool PopupLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    // Claiming the touch is what lets the swallowing listener keep it from the nodes behind.
    return true;
}

void PopupLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

PopupLayer* PopupLayer::show() {
    auto* director = engine::Director::getInstance();
    float offset = 0.0f;
    engine::Node* parent = hubLookup() ? hubLookup()(&offset) : nullptr;
    if (!parent) {
        parent = director->getRunningScene();
        // A lookup may write an offset and still return null, so the value is dropped with the
        // hub.
        offset = 0.0f;
    }
    const engine::Size win = director->getWinSize();
    // With a window of 640 x 1136 and no hub offset this gives (320, 618): the centre raised by
    // 50.
    setPosition(win.width * 0.5f, win.height * 0.5f + kOffsetY + offset);
    if (parent) parent->addChild(this);
    PopupManager::getInstance()->pushPopup(this);
    return this;
}

void PopupLayer::showDialog() {
    setScale(0.0f);
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.03f),
                                       engine::ScaleTo::create(0.07f, 1.0f)));
}

void PopupLayer::removeDialog(std::function<void()> callback) {
    // A second close (a double tap on the close button) must not pop the stack twice.
    if (closing_) return;
    closing_ = true;
    runAction(engine::Sequence::create(engine::ScaleTo::create(0.07f, 1.03f),
                                       engine::ScaleTo::create(0.1f, 0.0f), engine::DelayTime::create(0.04f),
                                       engine::CallFunc::create([this, callback]() {
                                           // Runs about 0.21 s after the close began, while this
                                           // layer is still on the stack, so a popup opened here
                                           // lands above it.
                                           if (callback) callback();
                                           // Its own entry, not the top: a popup opened during the
                                           // closing animation (an advert's late result) must stay.
                                           PopupManager::getInstance()->removePopup(this);
                                           // Comes last: the stack's reference is already
                                           // released, and this drops the parent's, after which
                                           // the layer may be gone.
                                           removeFromParent();
                                       })));
}
