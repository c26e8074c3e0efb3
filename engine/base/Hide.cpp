/*
 * Turns the target's visibility off whatever the progress passed in, and does nothing without a
 * target.
 */
#include "engine/base/Hide.h"

#include "engine/base/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    return create();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
