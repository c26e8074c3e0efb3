/*
 * Builds an autoreleased rectangle widget whose zero anchor makes its position that of its origin
 * corner.
 */
#include "engine/ui/Panel.h"

namespace engine {

Panel* Panel::create() {
    auto* p = new Panel();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool Panel::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::zero());
    return true;
}

}  // namespace engine
