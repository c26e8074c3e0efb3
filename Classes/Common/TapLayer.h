#pragma once

#include <functional>

#include "engine/base/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// A touch area that tells a tap from a long press (held kLongPressSeconds) and from a drag
// (kDragDistance of movement, added up over the move events).
class TapLayer : public engine::Layer {
public:
    static constexpr float kLongPressSeconds = 0.4f;
    static constexpr float kDragDistance = 50.0f;

    static TapLayer* create();
    ~TapLayer() override;
    bool init() override;
    // A layer removed with cleanup (a recycled table row) loses its listener; added back, it
    // listens again.
    void onEnter() override;

    std::function<void()> tapCallback;
    std::function<void()> longTapCallback;

    void setTouchEnabledEx(bool enabled);
    void setEnabledSwallowTouches(bool swallow);
    const engine::Vec2& getTouchPoint() const { return touchPoint_; }
    void setTouchPoint(const engine::Vec2& point) { touchPoint_ = point; }
    void startTimeCount();
    void stopTimeCount();
    bool isTimeCounting() const;

    // Inspection of the current touch.
    float getHeldTime() const { return heldTime_; }
    float getMovedX() const { return movedX_; }
    float getMovedY() const { return movedY_; }
    bool isTapValid() const { return tapValid_; }
    bool isLongPressed() const { return longPressed_; }

    virtual bool isTouchInside(engine::Touch* touch);
    virtual bool hasVisibleParents();
    virtual bool onTouchBeganEx(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMovedEx(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEndedEx(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelledEx(engine::Touch* touch, engine::Event* event);
    // Hooks for subclasses.
    virtual bool onTouchBegan();
    virtual void onTouchEnded();
    virtual void onTouchCanceled();
    virtual void onTouchLongBegan();
    virtual void onTouchLongEnded();

protected:
    TapLayer() = default;
    engine::EventListenerTouchOneByOne* getListener() const { return listener_; }

private:
    void countHeldTime(float dt);

    engine::Vec2 touchPoint_;
    float heldTime_ = 0.0f;
    bool tapValid_ = true;
    float movedX_ = 0.0f;
    float movedY_ = 0.0f;
    bool longPressed_ = false;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained: it outlives a cleanup
};
