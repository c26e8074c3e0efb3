/*
 * Holds the pixels as premultiplied floats while shapes are drawn and turns them into straight
 * 8-bit RGBA at the end. Callers pass straight colours, which blend and fillAll multiply by alpha
 * on the way in, and toRgba8 divides it out again. Drawing outside the canvas is ignored, so
 * callers need not clip.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Sizes below 1 become 1, so there is at least one pixel. px_ is sized from the clamped members,
// which works because they are declared before it.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      px_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

void Canvas::blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float keep = 1 - a;
    // Half-covering opaque black with white gives 1 * 0.5 + 0 * 0.5 = 0.5 grey, and alpha 0.5 + 1
    // * 0.5 stays 1.
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::fillAll(const Color& c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Canvas::paste(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.height_; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < src.width_; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= width_) continue;
            const float* s = &src.px_[(static_cast<size_t>(y) * src.width_ + x) * 4];
            std::copy(s, s + 4, &px_[(static_cast<size_t>(ty) * width_ + tx) * 4]);
        }
    }
}

void Canvas::scalePixel(int x, int y, float k) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Colour is premultiplied, so it has to shrink along with alpha, or the pixel would brighten
    // as it fades.
    for (int i = 0; i < 4; ++i) p[i] *= k;
}

void Canvas::multiplyAlpha(float factor) {
    for (float& v : px_) v *= factor;
}

std::vector<uint8_t> Canvas::toRgba8() const {
    std::vector<uint8_t> out(px_.size());
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        const uint8_t a8 = byte(a);
        // Alpha that rounds to 0 gives an all-zero pixel, which also keeps the division below away
        // from zero.
        if (a8 == 0) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) out[i + k] = byte(px_[i + k] / a);
        out[i + 3] = a8;
    }
    return out;
}

}  // namespace artgen
