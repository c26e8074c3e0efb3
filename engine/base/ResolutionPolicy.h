#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {

// How the design area is fitted into the device's frame.
class ResolutionPolicy {
public:
    enum class Kind {
        NO_BORDER,  // fill the frame, keep the aspect, crop what overflows
        SHOW_ALL,   // show everything, keep the aspect, letterbox
        EXACT_FIT,  // stretch both axes
    };

    struct Fit {
        float scaleX;  // frame pixels per design point
        float scaleY;
        Rect viewport;       // where the whole design area lands in the frame (pixels, y up)
        Size visibleSize;    // part of the design area that shows (points)
        Vec2 visibleOrigin;  // lower-left of that part in design coordinates
    };

    // Zero or negative sizes give a 1:1 fit of the design area.
    static Fit compute(const Size& frame, const Size& design, Kind kind);
};

}  // namespace engine
