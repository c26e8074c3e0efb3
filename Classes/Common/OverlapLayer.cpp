/*
 * Blocks touches for what lies beneath by claiming and swallowing them in a listener tied to the
 * layer's place in the scene graph. The listener is made on entering, and the layer's own
 * reference to it is released in the destructor or on replacement. touchEndedCallback is looked up
 * when a touch ends, so it may be set or changed later.
 */
#include "Common/OverlapLayer.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"

OverlapLayer* OverlapLayer::create() {
    auto* o = new OverlapLayer();
    if (!o->init()) {
        o->release();
        return nullptr;
    }
    o->autorelease();
    return o;
}

OverlapLayer::~OverlapLayer() {
    if (listener_) listener_->release();
}

void OverlapLayer::onEnter() {
    Layer::onEnter();
    // Entering again (after a removal without cleanup) keeps the one listener.
    if (listener_ && listener_->isRegistered()) return;
    // An old listener that gets here is no longer registered, so it is given up for a fresh one.
    if (listener_) listener_->release();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    // Returning true claims the touch; without that it would not be swallowed and its end would
    // not be reported here.
    listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener_->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        if (touchEndedCallback) touchEndedCallback(t, e);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                                  this);
}
