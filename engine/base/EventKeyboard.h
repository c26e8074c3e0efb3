/*
 * Carries one key change, a press or a release, as an event whose key and direction are fixed at
 * construction.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/KeyCode.h"

namespace engine {

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
