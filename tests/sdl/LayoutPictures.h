#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/sdl/SdlPixels.h"

// Helpers of the picture tests: layouts and pictures as the build ships them, and where a
// design point lands in the default 640 × 1136 frame.
namespace LayoutPictures {

std::string readFile(const std::string& path);
// The first resource directory's copy of the picture, or "" when none has it.
std::string findPicture(const std::string& name);
// The root entry of Resources/csb/<file>.
nlohmann::json layoutRoot(const std::string& file);
// The child entry of that name, or null.
nlohmann::json childNamed(const nlohmann::json& node, const std::string& name);

struct FramePoint {
    int x = 0, y = 0;  // pixels from the frame's top-left corner
};
FramePoint toFrame(float designX, float designY);

struct GridMatch {
    int compared = 0;
    int matched = 0;
};
// How many of the opaque texels on a grid over `picture`, drawn over the design rectangle with
// top-left corner (left, top) and size (w, h), show in `shot` at their place. `shot` covers
// the frame from (originX, originY) on, scaled by `scale`.
GridMatch matchGrid(const engine::SdlPixels& shot, const engine::SdlPixels& picture, float left, float top,
                    float w, float h, int originX = 0, int originY = 0, float scale = 1.0f);

}  // namespace LayoutPictures
