#pragma once

#include "engine/base/JumpBy.h"

namespace engine {

// Hops the node to a position in its parent's space.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;

private:
    JumpTo(float duration, const Vec2& position, float height, int jumps)
        : JumpBy(duration, Vec2(), height, jumps), end_(position) {}
    Vec2 end_;
};

}  // namespace engine
