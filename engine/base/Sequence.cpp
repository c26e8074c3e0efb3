/*
 * Plays child actions in turn by mapping its own progress onto their summed durations. It keeps
 * the index of the current child and whether that child was started; update may finish several
 * children in one call, and stop ends only the one in progress.
 */
#include "engine/base/Sequence.h"

#include <algorithm>

#include "engine/base/ActionGroup.h"
#include "engine/base/Scheduler.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = ActionGroup::retainPresent(actions, __FILE__, __func__, __LINE__);
    float duration = 0.0f;
    for (FiniteTimeAction* a : kept) duration += a->getDuration();
    auto* action = new Sequence(std::move(kept), duration);
    action->autorelease();
    return action;
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {}

Sequence::~Sequence() { ActionGroup::releaseAll(actions_); }

Sequence* Sequence::clone() const { return create(ActionGroup::cloneAll(actions_)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // After the last child has finished, current_ equals the size, hence the bound check.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float progress) {
    const double now = progress >= 1.0f ? duration_ : static_cast<double>(progress) * duration_;
    double start = 0.0;
    // The start time of the current child is the sum of the lengths before it.
    for (size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_];
        const double length = child->getDuration();
        if (!currentStarted_) {
            if (now + Scheduler::TIME_EPSILON < start) break;
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With children of 0.1 and 0.3 s at progress 0.5, now is 0.2: the first finishes and the
        // second gets 0.1 / 0.3, about 0.33. At progress 1 the rest finish regardless of rounding.
        const bool finished = progress >= 1.0f || now + Scheduler::TIME_EPSILON >= start + length;
        const double local = finished || length <= 0.0 ? 1.0 : std::clamp((now - start) / length, 0.0, 1.0);
        child->update(static_cast<float>(local));
        // The child may have stopped this sequence (a callback removing the node).
        if (!target_ || !finished) break;
        child->stop();
        currentStarted_ = false;
        start += length;
        ++current_;
    }
}

}  // namespace engine
