/*
 * Turns the touches of one listener into highlight changes, callbacks and messages to enclosing
 * widgets. onTouchBegan() decides whether the touch is claimed; the later handlers follow it to
 * ENDED or CANCELED. Each handler updates the highlight first, then calls propagate() so that a
 * container can react, and then send() for the widget's own callbacks. The enabled, bright and
 * highlighted flags together choose the look in updateLook().
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Touch.h"
#include "engine/ui/ClippingNode.h"

namespace engine {

Widget* Widget::create() {
    auto* w = new Widget();
    if (!w->init()) {
        w->release();
        return nullptr;
    }
    w->autorelease();
    return w;
}

Widget::~Widget() {
    if (listener_) listener_->release();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
    // A removal with cleanup drops the listener; a widget added back listens again.
    if (touchEnabled_ && (!listener_ || !listener_->isRegistered())) registerListener();
}

// Clears the highlight so that a widget taken away mid-press does not come back looking pressed.
void Widget::onExit() {
    if (highlighted_) setHighlighted(false);
    Node::onExit();
}

void Widget::registerListener() {
    // Drops an earlier listener first, so the widget never has two answering the same touch.
    unregisterListener();
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->setSwallowTouches(swallowTouches_);
    // The lambdas call the virtual handlers, so overrides in subclasses take effect.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    // The dispatcher may have dropped it already; the widget's own reference must be released
    // either way.
    if (listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
    listener_ = nullptr;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled)
        registerListener();
    else
        unregisterListener();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Set directly, not through setHighlighted(), so that the look is updated once, below.
    if (!enabled) highlighted_ = false;
    updateLook();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    updateLook();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updateLook();
}

void Widget::updateLook() {
    // Disabled wins over pressed: a highlighted widget that is not bright still shows its disabled
    // look.
    if (!bright_ || !enabled_)
        onPressStateChangedToDisabled();
    else if (highlighted_)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    return Node::hitTest(worldPoint);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (auto* clip = dynamic_cast<const ClippingNode*>(p)) {
            if (!clip->containsWorldPoint(worldPoint)) return false;
        } else if (auto* w = dynamic_cast<const Widget*>(p)) {
            // Node::hitTest is named outright to test the whole rectangle, as an override may
            // narrow the touch area.
            if (w->isClippingEnabled() && !w->Node::hitTest(worldPoint)) return false;
        }
    }
    return true;
}

void Widget::send(TouchEventType type) {
    // The callbacks may remove this widget; keep it until they return.
    retain();
    if (touchCallback_) touchCallback_(this, type);
    if (type == TouchEventType::ENDED && clickCallback_) clickCallback_(this);
    release();
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagateTouches_) return;
    for (Node* p = getParent(); p; p = p->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(p)) {
            // Goes to the nearest widget ancestor alone; whether it travels further is up to that
            // widget's interceptTouchEvent().
            w->interceptTouchEvent(type, this, touch);
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Plain widgets pass it further up; scroll containers override this.
    (void)sender;
    // The next ancestor gets this widget as the sender, not the one first touched.
    propagate(type, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    const Vec2& p = touch->getLocation();
    if (!enabled_ || !touchEnabled_ || !isVisibleInHierarchy() || !hitTest(p) ||
        !isClippingParentContainsPoint(p))
        return false;
    touchBegan_ = p;
    setHighlighted(true);
    // send() retains too, but a container reacting in propagate() could already remove the widget
    // before that.
    retain();
    propagate(TouchEventType::BEGAN, touch);
    send(TouchEventType::BEGAN);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    const Vec2& p = touch->getLocation();
    setHighlighted(hitTest(p) && isClippingParentContainsPoint(p) && enabled_);
    retain();
    propagate(TouchEventType::MOVED, touch);
    send(TouchEventType::MOVED);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    // A container that took over the drag has cleared the highlight: the press is cancelled.
    const Vec2& p = touch->getLocation();
    // Must be read before the highlight is cleared below. With the finger still on the widget but
    // the highlight gone, inside is false and CANCELED is sent.
    const bool inside = highlighted_ && enabled_ && hitTest(p) && isClippingParentContainsPoint(p);
    setHighlighted(false);
    retain();
    propagate(TouchEventType::ENDED, touch);
    send(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    setHighlighted(false);
    retain();
    propagate(TouchEventType::CANCELED, touch);
    send(TouchEventType::CANCELED);
    release();
}

}  // namespace engine
