/*
 * An interval action that only takes up time: it adds no update of its own to ActionInterval.
 */
#pragma once

#include "engine/base/ActionInterval.h"

namespace engine {

// Waits; used inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
