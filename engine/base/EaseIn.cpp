/*
 * Bends a wrapped action's progress with a power curve.
 */
#include "engine/base/EaseIn.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    // The negated test refuses a NaN rate too.
    if (!action || !(rate > 0.0f)) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return nullptr;
    }
    auto* ease = new EaseIn(action, rate);
    ease->autorelease();
    return ease;
}

EaseIn* EaseIn::clone() const {
    return create(inner_->clone(), rate_);
}

// With rate 2, progress 0.5 gives 0.25, while 0 and 1 stay put.
float EaseIn::ease(float progress) const {
    return std::pow(progress, rate_);
}

}  // namespace engine
