/*
 * Builds custom-event listeners on the heap and hands them to autorelease, so a caller keeps one
 * only by retaining or registering it.
 */
#include "engine/base/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

}  // namespace engine
