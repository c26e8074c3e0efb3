/*
 * Plays child actions side by side, giving each its own progress from the shared elapsed time. A
 * state per child ensures it is started once, and stopped once when it ends or when the whole
 * group is stopped.
 */
#include "engine/base/Spawn.h"

#include <algorithm>

#include "engine/base/ActionGroup.h"
#include "engine/base/Scheduler.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = ActionGroup::retainPresent(actions, __FILE__, __func__, __LINE__);
    float duration = 0.0f;
    for (FiniteTimeAction* a : kept) duration = std::max(duration, a->getDuration());
    auto* action = new Spawn(std::move(kept), duration);
    action->autorelease();
    return action;
}

// states_ is sized from actions_, which works because actions_ is declared first and so already
// holds the list.
Spawn::Spawn(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), states_(actions_.size(), State::Waiting) {}

Spawn::~Spawn() { ActionGroup::releaseAll(actions_); }

Spawn* Spawn::clone() const { return create(ActionGroup::cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), State::Waiting);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (states_[i] == State::Running) actions_[i]->stop();
        // Waiting children are marked too, so a later update cannot start them.
        states_[i] = State::Finished;
    }
    ActionInterval::stop();
}

void Spawn::update(float progress) {
    const double now = progress >= 1.0f ? duration_ : static_cast<double>(progress) * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (states_[i] == State::Finished) continue;
        FiniteTimeAction* child = actions_[i];
        if (states_[i] == State::Waiting) {
            child->startWithTarget(target_);
            states_[i] = State::Running;
        }
        const double length = child->getDuration();
        // With children of 0.2 and 0.4 s at progress 0.5, now is 0.2: the first finishes and the
        // second gets 0.5.
        const bool finished = progress >= 1.0f || now + Scheduler::TIME_EPSILON >= length;
        child->update(finished || length <= 0.0 ? 1.0f
                                                : static_cast<float>(std::clamp(now / length, 0.0, 1.0)));
        // The child's update may have ended this group, in which case it must not be stopped
        // again.
        if (!target_) break;
        if (finished) {
            child->stop();
            states_[i] = State::Finished;
        }
    }
}

}  // namespace engine
