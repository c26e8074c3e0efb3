/*
 * Pairs an event name with a callback, under the CUSTOM type that sets it apart from touch and key
 * listeners.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/base/EventListener.h"

namespace engine {

class EventCustom;

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return eventName_; }
    // Public, so the callback can be replaced after creation; the name has no setter.
    std::function<void(EventCustom*)> onEvent;

private:
    EventListenerCustom(const std::string& eventName, std::function<void(EventCustom*)> callback)
        : EventListener(Type::CUSTOM), onEvent(std::move(callback)), eventName_(eventName) {}
    std::string eventName_;
};

}  // namespace engine
