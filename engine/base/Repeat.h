#pragma once

#include "engine/base/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    // Null when `action` is null.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    Repeat(FiniteTimeAction* action, unsigned int times);
    FiniteTimeAction* inner_;
    unsigned int times_;
    unsigned int completed_ = 0;
    bool innerStarted_ = false;
};

}  // namespace engine
