#pragma once

#include <functional>

#include "engine/base/EventListener.h"

namespace engine {

class Event;
class Touch;

// Follows one touch: onTouchBegan returns true to claim it, and only a claimant hears the moves
// and the end. A swallowing claimant keeps the touch from the listeners below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallowTouches_ = false;
};

}  // namespace engine
