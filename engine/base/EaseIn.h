#pragma once

#include "engine/base/ActionEase.h"

namespace engine {

// Starts slowly and speeds up: progress^rate.
class EaseIn : public ActionEase {
public:
    // Null when `action` is null or `rate` is not positive.
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;

protected:
    float ease(float progress) const override;

private:
    EaseIn(ActionInterval* action, float rate) : ActionEase(action, rate) {}
};

}  // namespace engine
