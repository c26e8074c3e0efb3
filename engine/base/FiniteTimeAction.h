#pragma once

#include "engine/base/Action.h"

namespace engine {

// An action with a known length in seconds of scaled time (instants have length 0).
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}
    float duration_;
};

}  // namespace engine
