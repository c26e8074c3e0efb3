#pragma once

#include "engine/base/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: each step adds dt and maps the elapsed time to progress.
// A 0.1 s action run at 1/30 s frames reaches 1/3, 2/3 and 1 on its first three steps.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0.0;
};

}  // namespace engine
