/*
 * Hands out listeners already autoreleased, so a caller keeping one unregistered must retain it.
 */
#include "engine/base/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

}  // namespace engine
