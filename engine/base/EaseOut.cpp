/*
 * Bends a wrapped action's progress with the inverse power curve.
 */
#include "engine/base/EaseOut.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

// A positive rate also keeps the division in ease defined.
EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    if (!action || !(rate > 0.0f)) {
        Log::error("%s function:%s line:%d", __FILE__, __func__, __LINE__);
        return nullptr;
    }
    auto* ease = new EaseOut(action, rate);
    ease->autorelease();
    return ease;
}

EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}

// With rate 2, progress 0.25 gives 0.5; 0 and 1 stay put.
float EaseOut::ease(float progress) const {
    return std::pow(progress, 1.0f / rate_);
}

}  // namespace engine
