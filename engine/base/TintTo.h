/*
 * Declares a colour blend whose end is set at construction and whose start is known only once it
 * runs.
 */
#pragma once

#include "engine/base/ActionInterval.h"
#include "engine/base/Color3B.h"

namespace engine {

// Changes the node's colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}
    Color3B end_;
    // Holds no useful value until startWithTarget has read the node's colour.
    Color3B start_;
};

}  // namespace engine
