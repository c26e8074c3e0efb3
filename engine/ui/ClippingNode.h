#pragma once

#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Shows its children only inside the stencil's rectangle (the stencil is placed in this node's
// space but is not a child), or inside its own content rectangle when it has no stencil.
// Touches outside that area do not reach widgets below it.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_.get(); }
    // Inverted: children show only outside the area (and touches are cut inside it).
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    // The visible area in this node's space.
    Rect getClippingRect() const;
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    ClippingNode() = default;

private:
    RefPtr<Node> stencil_;
    bool inverted_ = false;
};

}  // namespace engine
