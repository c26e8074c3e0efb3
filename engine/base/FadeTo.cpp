/*
 * Interpolates opacity linearly from the value read at start to the target value.
 */
#include "engine/base/FadeTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

FadeTo* FadeTo::clone() const {
    return create(duration_, end_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // The difference is a signed float, so fading down works too: from 200 to 100 at t 0.25 gives
    // 175.
    float value = start_ + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
