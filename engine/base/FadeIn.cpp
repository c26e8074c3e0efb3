/*
 * Creates autoreleased fades to opacity 255; the fading itself is FadeTo's work.
 */
#include "engine/base/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

}  // namespace engine
