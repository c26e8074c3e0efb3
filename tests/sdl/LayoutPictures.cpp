/*
 * Helps tests compare a rendered frame with the picture files and layout files it was drawn from.
 * Layout lookups go from a file's root node down by child name, and picture lookups turn a name
 * into a path. matchGrid then samples a picture, sends each sample point through toFrame to its
 * pixel in the frame, and counts how many colours agree. Lookups that find nothing return an empty
 * value instead of failing, so callers must check.
 */
#include "LayoutPictures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/ResolutionPolicy.h"

using engine::SdlPixels;

namespace LayoutPictures {

// A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string findPicture(const std::string& name) {
    std::stringstream dirs(MARBLEWISP_RESOURCE_DIRS);
    std::string dir;
    // The directories are separated by colons and tried in order, so the first one holding the
    // picture wins.
    while (std::getline(dirs, dir, ':')) {
        const std::string path = dir + "/image/" + name;
        if (std::ifstream(path).good()) return path;
    }
    return "";
}

nlohmann::json layoutRoot(const std::string& file) {
    // With exceptions turned off, a missing or broken file parses to a value that is not an object
    // and ends as a null root.
    const auto doc = nlohmann::json::parse(
        readFile(std::string(MARBLEWISP_SOURCE_DIR) + "/Resources/csb/" + file), nullptr, false);
    return doc.is_object() ? doc.value("root", nlohmann::json()) : nlohmann::json();
}

// Looks at direct children, not deeper, and takes the first match. The node must be an object:
// value() throws on the null that a failed lookup returns.
nlohmann::json childNamed(const nlohmann::json& node, const std::string& name) {
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        if (child.value("name", "") == name) return child;
    }
    return nlohmann::json();
}

FramePoint toFrame(float designX, float designY) {
    const auto fit = engine::ResolutionPolicy::compute(engine::Size(640, 1136), engine::Size(852, 1136),
                                                       engine::ResolutionPolicy::Kind::NO_BORDER);
    // Design y grows upwards and frame rows grow downwards, hence the subtraction from the height.
    return FramePoint{static_cast<int>(fit.viewport.origin.x + designX * fit.scaleX),
                      static_cast<int>(1136 - (fit.viewport.origin.y + designY * fit.scaleY))};
}

GridMatch matchGrid(const SdlPixels& shot, const SdlPixels& picture, float left, float top, float w, float h,
                    int originX, int originY, float scale) {
    GridMatch result;
    // Eleven steps each way give up to 121 points and leave out the outer edges: a picture 120
    // wide is read at 10, 20 and so on to 110.
    for (int gy = 1; gy < 12; ++gy) {
        for (int gx = 1; gx < 12; ++gx) {
            const int tx = picture.getWidth() * gx / 12;
            const int ty = picture.getHeight() * gy / 12;
            const uint32_t texel = picture.at(tx, ty);
            // A texel that is not fully opaque would show what lies behind it. Skipping it can
            // leave compared at 0, so callers should ask for a minimum.
            if (SdlPixels::alpha(texel) != 255) continue;
            // The half aims at the texel's middle, and the row is subtracted because picture rows
            // run down from the top.
            const FramePoint at = toFrame(left + (tx + 0.5f) * w / picture.getWidth(),
                                          top - (ty + 0.5f) * h / picture.getHeight());
            // Origin and scale find a frame drawn smaller inside a larger shot: x 100 at scale 0.5
            // and origin 20 reads column 70.
            const uint32_t drawn =
                shot.at(originX + static_cast<int>(at.x * scale), originY + static_cast<int>(at.y * scale));
            ++result.compared;
            // Each channel may be off by 12: 200 against 212 still matches, 213 does not.
            if (std::abs(SdlPixels::red(drawn) - SdlPixels::red(texel)) <= 12 &&
                std::abs(SdlPixels::green(drawn) - SdlPixels::green(texel)) <= 12 &&
                std::abs(SdlPixels::blue(drawn) - SdlPixels::blue(texel)) <= 12)
                ++result.matched;
        }
    }
    return result;
}

}  // namespace LayoutPictures
