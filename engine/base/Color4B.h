/*
 * Holds an RGBA colour that starts as opaque white and can be built channel by channel or from a
 * Color3B plus an alpha. Equality includes alpha, so colours differing only in opacity are
 * unequal.
 */
#pragma once

#include <cstdint>

#include "engine/base/Color3B.h"

namespace engine {

// A colour with alpha, one byte per channel.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

}  // namespace engine
