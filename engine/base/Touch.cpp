/*
 * Creates autoreleased touches and updates their locations.
 */
#include "engine/base/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch(id, location);
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    // Saved before the overwrite, or getDelta would give zero.
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
