/*
 * Works out how the director's frame sits in the renderer's output and builds the transform for
 * drawing, along with the factors that take mouse points the other way.
 */
#include "engine/backend/sdl/SdlView.h"

#include <algorithm>

#include "engine/base/Director.h"

namespace engine {

SdlView SdlView::make(const Director& director, int outputWidth, int outputHeight, int windowWidth,
                      int windowHeight) {
    SdlView v;
    v.outputWidth_ = outputWidth;
    v.outputHeight_ = outputHeight;
    const Size frame = director.getFrameSize();
    const float fw = frame.width > 0.0f ? frame.width : static_cast<float>(outputWidth);
    const float fh = frame.height > 0.0f ? frame.height : static_cast<float>(outputHeight);
    // The smaller ratio makes the whole frame fit: 800x600 in 1600x900 gives min(2, 1.5) = 1.5,
    // leaving 200 pixels on the left and right.
    v.frameScale_ = std::min(outputWidth / fw, outputHeight / fh);
    // Written as a negation so that NaN, from 0 / 0 when frame and output are both empty, also
    // becomes 1; windowToDesign() divides by this.
    if (!(v.frameScale_ > 0.0f)) v.frameScale_ = 1.0f;
    v.offsetX_ = (outputWidth - fw * v.frameScale_) * 0.5f;
    v.offsetY_ = (outputHeight - fh * v.frameScale_) * 0.5f;
    v.windowToOutputX_ = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f;
    v.windowToOutputY_ = windowHeight > 0 ? static_cast<float>(outputHeight) / windowHeight : 1.0f;

    const ResolutionPolicy::Fit fit = director.getFit();
    const float k = v.frameScale_;
    // The negative y scale flips the axis, so the viewport's origin is measured up from the
    // frame's bottom edge.
    v.designToOutput_ = AffineTransform::make(k * fit.scaleX, 0.0f, 0.0f, -k * fit.scaleY,
                                              v.offsetX_ + k * fit.viewport.origin.x,
                                              v.offsetY_ + k * (fh - fit.viewport.origin.y));
    return v;
}

Vec2 SdlView::windowToDesign(const Director& director, const Vec2& windowPoint) const {
    const Vec2 frame((windowPoint.x * windowToOutputX_ - offsetX_) / frameScale_,
                     (windowPoint.y * windowToOutputY_ - offsetY_) / frameScale_);
    return director.convertFramePointToDesign(frame);
}

}  // namespace engine
