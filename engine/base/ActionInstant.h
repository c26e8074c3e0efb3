#pragma once

#include "engine/base/FiniteTimeAction.h"

namespace engine {

// An action that happens at once, on its first step (or when a sequence reaches it).
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}

private:
    bool done_ = false;
};

}  // namespace engine
