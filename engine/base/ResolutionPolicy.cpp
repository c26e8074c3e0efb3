/*
 * Fits a design area into a frame by scaling it, centring the result and working out which part of
 * the design stays visible.
 */
#include "engine/base/ResolutionPolicy.h"

#include <algorithm>

namespace engine {

ResolutionPolicy::Fit ResolutionPolicy::compute(const Size& frame, const Size& design, Kind kind) {
    if (frame.width <= 0.0f || frame.height <= 0.0f || design.width <= 0.0f || design.height <= 0.0f) {
        return {1.0f, 1.0f, Rect(Vec2(), design), design, Vec2()};
    }
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    if (kind == Kind::NO_BORDER)
        sx = sy = std::max(sx, sy);
    else if (kind == Kind::SHOW_ALL)
        sx = sy = std::min(sx, sy);

    const Size scaled(design.width * sx, design.height * sy);
    const Rect viewport((frame.width - scaled.width) / 2.0f, (frame.height - scaled.height) / 2.0f,
                        scaled.width, scaled.height);
    Size visible = design;
    Vec2 origin;
    if (kind == Kind::NO_BORDER) {
        // For a 1000x500 frame and a 500x500 design the scale is max(2, 1) = 2, so the viewport is
        // 1000x1000 at y -250, and 500x250 points show from (0, 125).
        visible = Size(frame.width / sx, frame.height / sy);
        origin = Vec2((design.width - visible.width) / 2.0f, (design.height - visible.height) / 2.0f);
    }
    return {sx, sy, viewport, visible, origin};
}

}  // namespace engine
