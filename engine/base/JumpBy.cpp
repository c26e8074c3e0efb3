/*
 * Adds parabolic hops to a straight move measured from the position read at start.
 */
#include "engine/base/JumpBy.h"

#include <cmath>

#include "engine/base/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Progress within the current hop: with 2 jumps, t 0.25 gives hop 0.5 and a lift of exactly
    // height_. A t of 1 or more counts as landed.
    float hop = t >= 1.0f ? 0.0f : std::fmod(t * jumps_, 1.0f);
    float lift = height_ * 4.0f * hop * (1.0f - hop);
    target_->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + lift));
}

}  // namespace engine
