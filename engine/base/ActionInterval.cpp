/*
 * Adds up frame time and turns it into progress for update().
 */
#include "engine/base/ActionInterval.h"

#include <algorithm>

#include "engine/base/Scheduler.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Testing isDone() first gives a zero duration progress 1 instead of dividing by it.
    update(isDone() ? 1.0f : static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return elapsed_ + Scheduler::TIME_EPSILON >= duration_;
}

}  // namespace engine
