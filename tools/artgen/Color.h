#pragma once

#include <cstdint>

namespace artgen {

// Straight (not premultiplied) colour, components 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static Color rgb(uint32_t hex, float alpha = 1.0f);
    static Color hsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);

    Color mix(const Color& other, float t) const;
    Color lighter(float t) const { return mix(Color{1, 1, 1, a}, t); }
    Color darker(float t) const { return mix(Color{0, 0, 0, a}, t); }
    Color withAlpha(float alpha) const { return Color{r, g, b, alpha}; }
    Color greyed() const;
    // Turns the hue while keeping brightness, for recolouring a family member.
    Color hueShifted(float degrees) const;
};

}  // namespace artgen
