/*
 * Loops an inner action by stopping and restarting it whenever a step finds it done. The wrapper
 * never reports itself done, so it runs until stopped from outside. It retains the inner action
 * for its own lifetime.
 */
#include "engine/base/RepeatForever.h"

#include <cmath>

#include "engine/base/ActionInterval.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return nullptr;
    }
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::RepeatForever(ActionInterval* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone()) return;
    const double length = inner_->getDuration();
    // Read before the restart begins a new run. Length 2 and elapsed 5 leave 3 over, which fmod
    // cuts to 1, so the new run is stepped by 1.
    double over = inner_->getElapsed() - length;
    // One restart per frame: a long frame does not replay many loops at once.
    if (length > 0.0)
        over = std::fmod(std::max(0.0, over), length);
    else
        over = 0.0;
    inner_->stop();
    inner_->startWithTarget(target_);
    if (over > 0.0) inner_->step(static_cast<float>(over));
}

}  // namespace engine
