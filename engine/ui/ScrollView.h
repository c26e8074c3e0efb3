#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace engine {

// A clipped view over a larger inner container that the player drags. The inner container's
// position is the scroll offset: vertical offsets run from view height − inner height (top
// shown) to 0 (bottom shown); horizontal from 0 (left shown) to view width − inner width.
// Children added to the view go into the inner container.
class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLLING };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;
    // A touch that moves this far from where it began becomes a drag (and cancels presses).
    static constexpr float kDragThreshold = 10.0f;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    Node* getInnerContainer() const { return inner_; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Clamped to the scroll range.
    void setInnerContainerPosition(const Vec2& position);
    Vec2 getInnerContainerPosition() const;
    Vec2 getMinOffset() const;
    Vec2 getMaxOffset() const { return Vec2::zero(); }
    void setContentSize(const Size& size) override;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // Moves there over `seconds` of scaled time (at once when seconds <= 0).
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToPosition(const Vec2& position, float seconds, bool attenuated);
    bool isScrolling() const { return animating_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    bool isDragging() const { return dragging_; }

    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    ScrollView() = default;
    // Runs whenever the offset changed.
    virtual void onScrolled() {}
    // A touch that began and ended without becoming a drag.
    virtual void onTouchTapped(Touch* touch) { (void)touch; }
    // A drag ended (or was cancelled) at the touch's location.
    virtual void onDragEnded(Touch* touch) { (void)touch; }
    Vec2 clampOffset(const Vec2& offset) const;

private:
    void handleBegan(Touch* touch);
    void handleMoved(Touch* touch, Widget* sender);
    void handleEnded(Touch* touch, bool cancelled);
    void stepAnimation(float dt);

    Node* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    Touch* tracking_ = nullptr;
    Vec2 lastPoint_;
    bool dragging_ = false;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0.0f, animElapsed_ = 0.0f;
    bool animAttenuated_ = false;
    EventCallback callback_;
};

}  // namespace engine
