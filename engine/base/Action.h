#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The node's action manager steps it once per frame
// with scaled dt; composite actions drive their children through update(t) instead.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Detaches from the target; a stopped action does nothing more.
    virtual void stop();
    virtual void step(float dt) = 0;
    // Progress from 0 (start) to 1 (end).
    virtual void update(float progress);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
};

}  // namespace engine
