/*
 * Plays one inner action back to back by mapping overall progress onto the current run. Starting
 * resets the run count; update then starts, feeds and stops the inner action run by run, so one
 * long frame can finish several. The inner action stays retained until destruction.
 */
#include "engine/base/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float progress) {
    const double length = inner_->getDuration();
    const double now = progress >= 1.0f ? duration_ : static_cast<double>(progress) * duration_;
    while (target_ && completed_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        // With length 2, three runs and progress 0.5, now is 3: run 0 finishes, then run 1 starts
        // at 2 and gets 0.5.
        const double start = completed_ * length;
        const bool finished =
            progress >= 1.0f || length <= 0.0 || now + Scheduler::TIME_EPSILON >= start + length;
        inner_->update(finished ? 1.0f : static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0)));
        // The inner update may end this action, as when it removes the node with cleanup, so
        // target_ is checked again.
        if (!target_ || !finished) break;
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
}

}  // namespace engine
