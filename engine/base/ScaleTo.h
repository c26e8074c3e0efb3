/*
 * Declares an action that holds an end scale from construction and a start scale taken from the
 * node when it begins.
 */
#pragma once

#include "engine/base/ActionInterval.h"

namespace engine {

// Scales the node to the given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    // Open to subclasses, since ScaleBy overwrites them on every start.
    float endX_, endY_;
    float startX_ = 1.0f, startY_ = 1.0f;
};

}  // namespace engine
