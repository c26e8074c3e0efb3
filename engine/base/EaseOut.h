#pragma once

#include "engine/base/ActionEase.h"

namespace engine {

// Starts fast and slows down: progress^(1/rate).
class EaseOut : public ActionEase {
public:
    // Null when `action` is null or `rate` is not positive.
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;

protected:
    float ease(float progress) const override;

private:
    EaseOut(ActionInterval* action, float rate) : ActionEase(action, rate) {}
};

}  // namespace engine
