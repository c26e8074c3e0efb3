/*
 * Pairs a touch with its phase for delivery as a TOUCH event.
 */
#pragma once

#include "engine/base/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), code_(code), touch_(touch) {}
    EventCode getEventCode() const { return code_; }
    Touch* getTouch() const { return touch_; }

private:
    EventCode code_;
    // Stored without retaining, so the touch must outlive the event.
    Touch* touch_;
};

}  // namespace engine
