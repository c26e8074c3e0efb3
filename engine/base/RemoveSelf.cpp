/*
 * Detaches the target node when updated, passing on the cleanup choice that clones keep; without a
 * target it does nothing.
 */
#include "engine/base/RemoveSelf.h"

#include "engine/base/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf(cleanup);
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}

}  // namespace engine
