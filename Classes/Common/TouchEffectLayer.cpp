/*
 * Builds a tap effect on first entry and replays it wherever a touch ends. The touch listener is
 * tied to the layer by scene-graph priority and survives re-entry; it is rebuilt when the
 * dispatcher no longer has it registered.
 */
#include "Common/TouchEffectLayer.h"

#include "Common/GameAssert.h"
#include "Common/PartsAnimation.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Touch.h"

TouchEffectLayer* TouchEffectLayer::create() {
    auto* t = new TouchEffectLayer();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

TouchEffectLayer::~TouchEffectLayer() {
    if (listener_) listener_->release();
}

void TouchEffectLayer::onEnter() {
    Layer::onEnter();
    if (!effect_) {
        effect_ = dynamic_cast<PartsAnimation*>(PartsAnimation::createNode(kEffectFile));
        if (!effect_) {
            // Leaves before a listener is made, so the touch callback below can use effect_
            // without a null check.
            GAME_ASSERT_REPORT();
            return;
        }
        addChild(effect_);
    }
    setContentSize(engine::Director::getInstance()->getWinSize());
    if (listener_ && listener_->isRegistered()) return;
    if (listener_) listener_->release();
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(false);
    // Returning true is what gets the matching end event delivered here; with false the effect
    // would never play.
    listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        effect_->setPosition(convertToNodeSpace(touch->getLocation()));
        effect_->startAnimation(kEffectAnimation, nullptr);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                                  this);
}
