/*
 * Creates the button and narrows its hit test: a point must pass the ordinary button test and lie
 * inside the touch rectangle.
 */
#include "Csb/Common/PartsButton.h"

PartsButton* PartsButton::create() {
    auto* b = new PartsButton();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool PartsButton::hitTest(const engine::Vec2& worldPoint) const {
    return Button::hitTest(worldPoint) && touchRect_.containsPoint(worldPoint);
}
