#pragma once

#include "engine/base/ActionInterval.h"

namespace engine {

// Wraps an action and reshapes its progress curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    ActionEase(ActionInterval* inner, float rate);
    virtual float ease(float progress) const = 0;
    ActionInterval* inner_;
    float rate_;
};

}  // namespace engine
