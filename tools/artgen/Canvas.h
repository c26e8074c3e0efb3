#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Color.h"

namespace artgen {

// An RGBA picture being drawn; kept premultiplied so that blending soft edges stays exact.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Source-over blend of `c` covering `coverage` (0..1) of the pixel.
    void blend(int x, int y, const Color& c, float coverage);
    void fillAll(const Color& c);
    // Copies `src` in at (dx, dy), replacing what is there (atlas packing).
    void paste(const Canvas& src, int dx, int dy);
    // Scales one pixel towards transparent (k = 0) or leaves it (k = 1).
    void scalePixel(int x, int y, float k);
    // Scales every alpha, for faded or ghostly variants.
    void multiplyAlpha(float factor);

    // Premultiplied r, g, b, a of a pixel inside the canvas.
    const float* pixel(int x, int y) const { return &px_[(static_cast<size_t>(y) * width_ + x) * 4]; }

    // Straight-alpha RGBA8 rows, top to bottom.
    std::vector<uint8_t> toRgba8() const;

private:
    int width_, height_;
    std::vector<float> px_;
};

}  // namespace artgen
