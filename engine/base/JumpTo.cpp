/*
 * Turns a fixed destination into JumpBy's offset at start, once the base has read start_, and
 * leaves the movement to JumpBy's update.
 */
#include "engine/base/JumpTo.h"

#include "engine/base/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo(duration, position, height, jumps);
    action->autorelease();
    return action;
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

}  // namespace engine
