/*
 * Creates autoreleased fades to opacity 0 and clones them from the duration alone.
 */
#include "engine/base/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

}  // namespace engine
