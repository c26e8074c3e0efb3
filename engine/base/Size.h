/*
 * Plain value type usable in constant expressions; scaling returns a new Size and leaves the
 * operand unchanged.
 */
#pragma once

namespace engine {

// A width and height in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    // Exact comparison without tolerance, so a size scaled and then divided back can differ by
    // rounding.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static constexpr Size zero() { return {0.0f, 0.0f}; }
};

}  // namespace engine
