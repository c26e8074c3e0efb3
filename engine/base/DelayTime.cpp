/*
 * Builds autoreleased delays; a clone is a new delay with the same stored duration.
 */
#include "engine/base/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace engine
