#pragma once

#include "engine/base/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the node by an offset while it hops `jumps` times along parabolas of `height`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps > 0 ? jumps : 1) {}
    Vec2 delta_;
    Vec2 start_;
    float height_;
    int jumps_;
};

}  // namespace engine
