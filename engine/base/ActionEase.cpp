/*
 * Starts, stops and releases the inner action together with the wrapper, feeding it reshaped
 * progress.
 */
#include "engine/base/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner, float rate)
    : ActionInterval(inner->getDuration()), inner_(inner), rate_(rate) {
    inner_->retain();
}

ActionEase::~ActionEase() {
    inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float progress) {
    // The end skips the curve, so the inner action gets exactly 1 whatever ease(1) rounds to.
    inner_->update(progress >= 1.0f ? 1.0f : ease(progress));
}

}  // namespace engine
