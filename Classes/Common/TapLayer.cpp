/*
 * Turns raw touch events into tap, long press and cancel hooks. A touch that begins inside the
 * visible layer starts a timer; enough movement or a full hold time marks the touch as no longer a
 * tap, and the end or cancel handler picks the hooks to call. The flags tapValid_ and longPressed_
 * carry the state between handlers and are restored when the touch finishes, not when the next one
 * begins.
 */
#include "Common/TapLayer.h"

#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Touch.h"

namespace {
const char* const kHoldTimerKey = "TapLayerHold";
}

TapLayer* TapLayer::create() {
    auto* t = new TapLayer();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

TapLayer::~TapLayer() {
    if (listener_) listener_->release();
}

bool TapLayer::init() {
    if (!Layer::init()) return false;
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(false);
    // Installs the began handler, which the assignments below leave out.
    setTouchEnabledEx(true);
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMovedEx(t, e); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEndedEx(t, e); };
    listener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelledEx(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_,
                                                                                                  this);
    return true;
}

void TapLayer::onEnter() {
    Layer::onEnter();
    // The check keeps the first entry from adding the listener that init has already registered.
    if (listener_ && !listener_->isRegistered())
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void TapLayer::setTouchEnabledEx(bool enabled) {
    if (!listener_) return;
    if (enabled) {
        listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBeganEx(t, e); };
    } else {
        // New touches are refused, while the move, end and cancel handlers stay installed for one
        // already under way.
        listener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
    }
}

void TapLayer::setEnabledSwallowTouches(bool swallow) {
    if (listener_) listener_->setSwallowTouches(swallow);
}

void TapLayer::startTimeCount() {
    schedule([this](float dt) { countHeldTime(dt); }, 0.0f, kHoldTimerKey);
}

void TapLayer::stopTimeCount() {
    unschedule(kHoldTimerKey);
}

bool TapLayer::isTimeCounting() const {
    return isScheduled(kHoldTimerKey);
}

void TapLayer::countHeldTime(float dt) {
    heldTime_ += dt;
    // Time is added per scheduler call, so the press fires on the first call at or past the limit:
    // with steps of 0.15 s, on the third, at 0.45 s.
    if (heldTime_ < kLongPressSeconds) return;
    stopTimeCount();
    onTouchLongBegan();
    longPressed_ = true;
    // Keeps the release after a long press from also counting as a tap.
    tapValid_ = false;
}

bool TapLayer::isTouchInside(engine::Touch* touch) {
    // The bounding box is in the parent's coordinates, so the touch has to be brought there first.
    const engine::Vec2 p =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return getBoundingBox().containsPoint(p);
}

bool TapLayer::hasVisibleParents() {
    for (engine::Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    return true;
}

bool TapLayer::onTouchBeganEx(engine::Touch* touch, engine::Event*) {
    // The hook is asked last, so a subclass sees just the touches that land on a visible layer.
    if (!isTouchInside(touch) || !isVisible() || !hasVisibleParents() || !onTouchBegan()) return false;
    touchPoint_ = touch->getLocation();
    heldTime_ = 0.0f;
    startTimeCount();
    movedX_ = 0.0f;
    movedY_ = 0.0f;
    return true;
}

void TapLayer::onTouchMovedEx(engine::Touch* touch, engine::Event*) {
    const engine::Vec2& p = touch->getLocation();
    // touchPoint_ stays at the start, so each event adds the whole distance from there. Events at
    // 20 and then 30 to the right add up to 50 and end the tap.
    movedX_ += std::fabs(p.x - touchPoint_.x);
    movedY_ += std::fabs(p.y - touchPoint_.y);
    if (movedX_ >= kDragDistance || movedY_ >= kDragDistance) {
        if (isTimeCounting()) stopTimeCount();
        tapValid_ = false;
    }
}

void TapLayer::onTouchEndedEx(engine::Touch* touch, engine::Event*) {
    if (longPressed_) {
        // A long press gets this hook first and then onTouchCanceled below, since its tapValid_ is
        // false.
        onTouchLongEnded();
        longPressed_ = false;
    }
    if (isTimeCounting()) stopTimeCount();
    if (tapValid_) {
        if (isTouchInside(touch))
            onTouchEnded();
        else
            onTouchCanceled();
        return;
    }
    movedX_ = 0.0f;
    movedY_ = 0.0f;
    // onTouchBeganEx does not set this flag, so without the reset here the next touch could not be
    // a tap.
    tapValid_ = true;
    onTouchCanceled();
}

void TapLayer::onTouchCancelledEx(engine::Touch*, engine::Event*) {
    // The system took the touch away: nothing completes, and the next touch starts clean.
    if (longPressed_) {
        onTouchLongEnded();
        longPressed_ = false;
    }
    if (isTimeCounting()) stopTimeCount();
    movedX_ = 0.0f;
    movedY_ = 0.0f;
    tapValid_ = true;
    onTouchCanceled();
}

bool TapLayer::onTouchBegan() {
    return true;
}

void TapLayer::onTouchEnded() {
    if (tapCallback) tapCallback();
}

void TapLayer::onTouchCanceled() {}

void TapLayer::onTouchLongBegan() {
    if (longTapCallback) longTapCallback();
}

void TapLayer::onTouchLongEnded() {}
