/*
 * Reaches a fixed destination by working out MoveBy's offset at start, after the base has read
 * start_, and leaves update to MoveBy.
 */
#include "engine/base/MoveTo.h"

#include "engine/base/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

}  // namespace engine
