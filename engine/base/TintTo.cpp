/*
 * Blends a node's colour, channel by channel, from the one it has at the start to a fixed end
 * colour.
 */
#include "engine/base/TintTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace engine {
namespace {
// Rounds to the nearest step instead of cutting off: 10 to 20 at 0.25 is 12.5 and gives 13.
uint8_t mix(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}
}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo(duration, color);
    action->autorelease();
    return action;
}

TintTo* TintTo::clone() const {
    return create(duration_, end_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read on every start, so a repeated run begins from the current colour.
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            Color3B(mix(start_.r, end_.r, t), mix(start_.g, end_.g, t), mix(start_.b, end_.b, t)));
}

}  // namespace engine
