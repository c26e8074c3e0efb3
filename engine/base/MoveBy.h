#pragma once

#include "engine/base/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the node by an offset from where it stood when the action started.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    Vec2 delta_;
    Vec2 start_;
};

}  // namespace engine
