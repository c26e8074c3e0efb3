#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPixels.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A small offscreen stage for pixel tests: design, frame and output all 200 × 100, so a design
// point (x, y) is the output pixel (x, 100 − y). Pictures are written to a temporary directory.
class OffscreenStage {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;

    OffscreenStage();
    ~OffscreenStage();

    bool isOpen() const { return backend_.isOpen(); }
    const std::string& error() const { return error_; }
    engine::SdlBackend& backend() { return backend_; }

    // A picture whose texel (x, y) (from the top-left) has colour `texel(x, y)` (0xAARRGGBB).
    engine::Sprite* sprite(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& texel);
    // A solid picture.
    engine::Sprite* solid(const std::string& name, int w, int h, uint32_t argb);
    engine::SdlPixels render(engine::Node* root) { return backend_.renderToPixels(root); }

private:
    std::string dir_;
    std::string error_;
    engine::SdlBackend backend_;
};

// The smallest rectangle [x0, x1) × [y0, y1) of pixels that pass the test; empty when none do.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox& o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};
PixelBox boundsOf(const engine::SdlPixels& pixels, const std::function<bool(uint32_t)>& test);
std::string describe(const PixelBox& box);
bool isBlack(uint32_t argb);
