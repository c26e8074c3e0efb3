#pragma once

#include "engine/base/Action.h"

namespace engine {

class ActionInterval;

// Runs an action again and again until stopped; time left over at the end of one run carries
// into the next, so loops do not drift.
class RepeatForever : public Action {
public:
    // Null when `action` is null.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action);
    ActionInterval* inner_;
};

}  // namespace engine
