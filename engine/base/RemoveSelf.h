#pragma once

#include "engine/base/ActionInstant.h"

namespace engine {

// Removes the node from its parent (by default also stopping its timers, actions and listeners).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float progress) override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

}  // namespace engine
