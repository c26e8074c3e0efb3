/*
 * Makes its node visible on update, whatever the progress, and does nothing without a target.
 */
#include "engine/base/Show.h"

#include "engine/base/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return create();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

}  // namespace engine
