#pragma once

#include <functional>

#include "engine/base/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// Base of the touchable widgets. A touch is claimed when it begins on the widget (hitTest)
// inside every clipping ancestor; ENDED is sent only when it also ends there, CANCELED otherwise.
// Widgets inside a scroll container pass their touches on to it, so dragging over a button
// scrolls the list and the button's press is cancelled.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Tag of the pictures and labels a widget makes for itself, so that lookups by a layout's
    // own tags never find them.
    static constexpr int kInternalTag = -0x7ffffff0;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright: shown in its disabled look, still touchable.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether touches are handed to an enclosing scroll container (default true).
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Whether a world point lies on the widget. Subclasses narrow it (clipped buttons).
    bool hitTest(const Vec2& worldPoint) const override;
    // False when a clipping ancestor cuts the point away.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Clipping widgets (scroll views, panels) cut their children to their own rectangle.
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    // Touch handlers of the widget's listener; public so containers can forward to them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A scroll container hears its children's touches here.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }

protected:
    Widget() = default;
    // Look changes for subclasses.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void updateLook();
    void send(TouchEventType type);
    void propagate(TouchEventType type, Touch* touch);

private:
    void registerListener();
    void unregisterListener();

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool clipping_ = false;
    Vec2 touchBegan_;
    EventListenerTouchOneByOne* listener_ = nullptr;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

}  // namespace engine
