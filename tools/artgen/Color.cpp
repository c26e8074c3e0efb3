/*
 * Colour arithmetic on straight RGB components, with conversion from packed hex and to and from
 * hue, saturation and value. The functions return new colours and leave their operands alone.
 * Results are not clamped here.
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Color Color::rgb(uint32_t hex, float alpha) {
    return Color{((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}

Color Color::hsv(float h, float s, float v, float alpha) {
    // Brings any angle into 0..360 and then into six sectors: -30 becomes 330, then 5.5, which is
    // sector 5 with f = 0.5.
    h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const int sector = static_cast<int>(h);
    const float f = h - sector;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return Color{v, t, p, alpha};
        case 1:
            return Color{q, v, p, alpha};
        case 2:
            return Color{p, v, t, alpha};
        case 3:
            return Color{p, q, v, alpha};
        case 4:
            return Color{t, p, v, alpha};
        default:
            return Color{v, p, q, alpha};
    }
}

Color Color::mix(const Color& o, float t) const {
    return Color{r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color Color::greyed() const {
    // Weighted brightness, then 40% of the way to a slightly blue grey, so white ends near 0.82,
    // 0.82, 0.83 and not at full brightness.
    const float y = 0.3f * r + 0.59f * g + 0.11f * b;
    return Color{y, y, y, a}.mix(Color{0.55f, 0.55f, 0.58f, a}, 0.4f);
}

Color Color::hueShifted(float degrees) const {
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const float d = mx - mn;
    float h = 0;
    // A grey has no hue, and dividing by its zero spread would fail, so the hue stays 0.
    // Saturation is then practically 0 too, and the shift hardly shows.
    if (d > 1e-5f) {
        if (mx == r)
            h = 60.0f * std::fmod((g - b) / d, 6.0f);
        else if (mx == g)
            h = 60.0f * ((b - r) / d + 2.0f);
        else
            h = 60.0f * ((r - g) / d + 4.0f);
    }
    // The hue may be negative or above 360 here, since hsv wraps it.
    return hsv(h + degrees, mx > 0 ? d / mx : 0, mx, a);
}

}  // namespace artgen
