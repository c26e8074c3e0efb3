#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Vec2.h"

namespace engine {

class Director;

// Where the design area lands in the renderer's output: the director's fit into its frame, then
// the frame scaled to the output (aspect kept, centred). Windows report the mouse in window
// units, which differ from output pixels on high-density displays.
class SdlView {
public:
    static SdlView make(const Director& director, int outputWidth, int outputHeight, int windowWidth,
                        int windowHeight);

    // Design points (y up) to output pixels (y down).
    const AffineTransform& designToOutput() const { return designToOutput_; }
    // A window point (top-left origin) to design coordinates.
    Vec2 windowToDesign(const Director& director, const Vec2& windowPoint) const;
    // Output pixels per frame pixel.
    float getFrameScale() const { return frameScale_; }
    int getOutputWidth() const { return outputWidth_; }
    int getOutputHeight() const { return outputHeight_; }

private:
    AffineTransform designToOutput_;
    float frameScale_ = 1.0f;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
    float windowToOutputX_ = 1.0f;
    float windowToOutputY_ = 1.0f;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
};

}  // namespace engine
