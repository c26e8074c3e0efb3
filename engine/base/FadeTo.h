#pragma once

#include <cstdint>

#include "engine/base/ActionInterval.h"

namespace engine {

// Changes the node's opacity to a value from 0 to 255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    uint8_t end_;
    uint8_t start_ = 255;
};

}  // namespace engine
