/*
 * Scrolls content by moving an inner container that holds the children added to the view. Drags,
 * jumps and animation steps all end in setInnerContainerPosition, which clamps the offset and
 * reports real changes. Touches come from the view's own listener and, through
 * interceptTouchEvent, from child widgets; handleBegan, handleMoved and handleEnded merge both, so
 * one touch heard twice counts once. A touch ends as a tap or a drag, passed to onTouchTapped or
 * onDragEnded.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Touch.h"

namespace engine {

namespace {
const char* const kAnimationKey = "ScrollView.scroll";
}

ScrollView* ScrollView::create() {
    auto* s = new ScrollView();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::zero());
    inner_ = Node::create();
    // The view's own addChild would now put the container into itself, since inner_ is already
    // set.
    Node::addChild(inner_, 0, kInternalTag);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Vec2 before = inner_->getPosition();
    // Keep the same content at the top when the container grows or shrinks.
    const float topGap = inner_->getContentSize().height + before.y;
    // The container is never smaller than the view. With a view 300 high and a container of 500 at
    // y = -200, topGap is 300; growing to 800 gives y = -500, still the top.
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    setInnerContainerPosition(Vec2(before.x, topGap - inner_->getContentSize().height));
}

void ScrollView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

Vec2 ScrollView::getMinOffset() const {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    // The lowest offset shows the top and right end of the content, 0 the bottom and left. A view
    // of 300 over 800 gives -500; content that fits gives 0 and cannot move.
    return Vec2(std::min(0.0f, view.width - in.width), std::min(0.0f, view.height - in.height));
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 lo = getMinOffset();
    return Vec2(std::clamp(offset.x, lo.x, 0.0f), std::clamp(offset.y, lo.y, 0.0f));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    const Vec2 clamped = clampOffset(position);
    const bool changed = clamped != inner_->getPosition();
    inner_->setPosition(clamped);
    if (!changed) return;
    // The hook or the callback may drop the last reference to the view.
    retain();
    onScrolled();
    if (callback_) callback_(this, EventType::SCROLLING);
    release();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition(Vec2(inner_->getPositionX(), getMinOffset().y));
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2(inner_->getPositionX(), 0.0f));
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition(Vec2(0.0f, inner_->getPositionY()));
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition(Vec2(getMinOffset().x, inner_->getPositionY()));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPosition(Vec2(inner_->getPositionX(), getMinOffset().y), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPosition(Vec2(inner_->getPositionX(), 0.0f), seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
    scrollToPosition(Vec2(0.0f, inner_->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPosition(const Vec2& position, float seconds, bool attenuated) {
    // A new scroll replaces the running one, even when it jumps at once.
    unschedule(kAnimationKey);
    animating_ = false;
    if (seconds <= 0.0f) {
        setInnerContainerPosition(position);
        return;
    }
    animating_ = true;
    animFrom_ = inner_->getPosition();
    // Clamped up front, so that the easing runs to a point the container can reach.
    animTo_ = clampOffset(position);
    animTime_ = seconds;
    animElapsed_ = 0.0f;
    animAttenuated_ = attenuated;
    schedule([this](float dt) { stepAnimation(dt); }, 0.0f, kAnimationKey);
}

void ScrollView::stepAnimation(float dt) {
    animElapsed_ += dt;
    // scrollToPosition lets only positive times get here, so the division holds.
    float t = std::min(1.0f, animElapsed_ / animTime_);
    // Half the time covers 1 - 0.5^3 = 0.875 of the way.
    if (animAttenuated_) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // ease out
    // The animation is closed before the last move, so a scroll started from the callback of that
    // move is not cancelled here.
    if (animElapsed_ >= animTime_) {
        animating_ = false;
        unschedule(kAnimationKey);
        t = 1.0f;
    }
    setInnerContainerPosition(animFrom_ + (animTo_ - animFrom_) * t);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (!inner_) {
        Widget::addChild(child, localZOrder, tag);
        return;
    }
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!inner_) {
        Widget::addChild(child, localZOrder, name);
        return;
    }
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Content sits in the container, while the container itself is a child of the view.
    if (child && inner_ && child->getParent() == inner_)
        inner_->removeChild(child, cleanup);
    else
        Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) {
    // Only the content goes; the container stays for later children.
    if (inner_) inner_->removeAllChildren(cleanup);
}

void ScrollView::handleBegan(Touch* touch) {
    if (tracking_ == touch) return;  // already heard through a child
    tracking_ = touch;
    lastPoint_ = touch->getLocation();
    dragging_ = false;
    // A finger put down stops the running scroll where it is.
    if (animating_) {
        unschedule(kAnimationKey);
        animating_ = false;
    }
}

void ScrollView::handleMoved(Touch* touch, Widget* sender) {
    if (tracking_ != touch) return;
    const Vec2 p = touch->getLocation();
    if (p == lastPoint_) return;  // the same move heard twice (child and own listener)
    if (!dragging_) {
        const Vec2 d = p - touch->getStartLocation();
        const float along = direction_ == Direction::VERTICAL     ? std::fabs(d.y)
                            : direction_ == Direction::HORIZONTAL ? std::fabs(d.x)
                                                                  : d.length();
        if (direction_ == Direction::NONE || along < kDragThreshold) {
            // Following the finger below the threshold keeps the content from jumping when the
            // drag starts: only the latest step is applied then. With Direction::NONE no drag
            // starts, so the touch ends as a tap unless cancelled.
            lastPoint_ = p;
            return;
        }
        dragging_ = true;
    }
    // Once the drag has started, the child under the finger no longer looks pressed.
    if (sender && sender != this) sender->setHighlighted(false);
    Vec2 delta = p - lastPoint_;
    if (direction_ == Direction::VERTICAL) delta.x = 0.0f;
    if (direction_ == Direction::HORIZONTAL) delta.y = 0.0f;
    lastPoint_ = p;
    setInnerContainerPosition(inner_->getPosition() + delta);
}

void ScrollView::handleEnded(Touch* touch, bool cancelled) {
    if (tracking_ != touch) return;
    // Cleared before the hooks run, so the same end heard a second time is ignored.
    tracking_ = nullptr;
    const bool tapped = !dragging_ && !cancelled;
    const bool dragged = dragging_;
    dragging_ = false;
    if (tapped) onTouchTapped(touch);
    // A cancelled drag is reported too, which lets PageView settle on a page.
    if (dragged) onDragEnded(touch);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // A touch the widget refuses is not tracked from here.
    if (!Widget::onTouchBegan(touch, event)) return false;
    handleBegan(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    handleMoved(touch, nullptr);
    Widget::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    handleEnded(touch, false);
    Widget::onTouchEnded(touch, event);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    handleEnded(touch, true);
    Widget::onTouchCancelled(touch, event);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            handleBegan(touch);
            break;
        case TouchEventType::MOVED:
            handleMoved(touch, sender);
            break;
        case TouchEventType::ENDED:
            handleEnded(touch, false);
            break;
        case TouchEventType::CANCELED:
            handleEnded(touch, true);
            break;
    }
    // Nested containers hear it too.
    Widget::interceptTouchEvent(type, sender, touch);
}

}  // namespace engine
