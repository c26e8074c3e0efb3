#pragma once

#include "engine/base/ActionInstant.h"

namespace engine {

// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float progress) override;

private:
    Show() = default;
};

}  // namespace engine
