#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty);

    Vec2 apply(const Vec2& point) const;
    // The smallest axis-aligned rectangle holding the four mapped corners.
    Rect apply(const Rect& rect) const;
    // First this, then `outer` (outer × this).
    AffineTransform then(const AffineTransform& outer) const;
    // The inverse map; identity when this one is not invertible (a node scaled to zero).
    AffineTransform inverse() const;
};

}  // namespace engine
