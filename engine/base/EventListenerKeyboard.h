#pragma once

#include <functional>

#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"

namespace engine {

class Event;

// Key presses and releases; the back key arrives as KeyCode::BACK (== ESCAPE).
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
