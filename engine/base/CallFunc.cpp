#include "engine/base/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

void CallFunc::update(float) {
    if (!function_) return;
    // The function may stop the action that holds it: keep ourselves (and it) alive.
    retain();
    function_();
    release();
}

}  // namespace engine
