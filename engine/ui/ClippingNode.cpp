/*
 * Computes a node's visible rectangle and tests world points against it, with inversion applied
 * only to the point test.
 */
#include "engine/ui/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->stencil_ = stencil;
    c->autorelease();
    return c;
}

Rect ClippingNode::getClippingRect() const {
    if (stencil_) return stencil_->getBoundingBox();
    return Rect(Vec2::zero(), getContentSize());
}

bool ClippingNode::containsWorldPoint(const Vec2& worldPoint) const {
    // The point is converted first because the rectangle, from the stencil or the content size, is
    // in this node's space.
    const bool inside = getClippingRect().containsPoint(convertToNodeSpace(worldPoint));
    return inverted_ ? !inside : inside;
}

}  // namespace engine
