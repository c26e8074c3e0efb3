/*
 * Gives pixel tests a real offscreen backend to draw on and the means to measure the result. The
 * constructor makes a temporary directory, resets the shared director, sets its sizes and only
 * then opens the backend. A picture travels from texels to a PNG in that directory and from there
 * to a sprite, and a failed open or save leaves its text in the one error string. The free
 * functions reduce a rendered frame to the box of pixels that pass a test.
 */
#include "OffscreenStage.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/Director.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"

OffscreenStage::OffscreenStage() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marblewisp-sdl-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own buffer.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern + "/";
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::Kind::NO_BORDER);
    director->setFrameSize(engine::Size(kWidth, kHeight));
    engine::SdlBackend::Options options;
    options.mode = engine::SdlBackend::Mode::OFFSCREEN;
    backend_.open(options, &error_);
}

OffscreenStage::~OffscreenStage() {
    // The director's tree goes while the backend still exists; its own defaults come back.
    engine::Director::getInstance()->reset();
    // The overload with an error code does not throw on a failed removal, which would end the
    // program from inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

engine::Sprite* OffscreenStage::sprite(const std::string& name, int w, int h,
                                       const std::function<uint32_t(int, int)>& texel) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) argb[static_cast<size_t>(y) * w + x] = texel(x, y);
    }
    const std::string path = dir_ + name;
    if (!engine::SdlPixels(w, h, std::move(argb)).savePng(path, &error_)) return nullptr;
    return engine::Sprite::createWithTexture(engine::Texture2D::create(name, path, w, h));
}

engine::Sprite* OffscreenStage::solid(const std::string& name, int w, int h, uint32_t argb) {
    return sprite(name, w, h, [argb](int, int) { return argb; });
}

PixelBox boundsOf(const engine::SdlPixels& pixels, const std::function<bool(uint32_t)>& test) {
    // The box starts inside out, so the first hit sets all four edges: a lone hit at (3, 4) gives
    // {3, 4, 4, 5}. With no hit it stays inside out and is returned as the zero box, which
    // compares equal to a default one.
    PixelBox box{pixels.getWidth(), pixels.getHeight(), 0, 0};
    for (int y = 0; y < pixels.getHeight(); ++y) {
        for (int x = 0; x < pixels.getWidth(); ++x) {
            if (!test(pixels.at(x, y))) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x + 1);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    return box.empty() ? PixelBox{} : box;
}

std::string describe(const PixelBox& box) {
    if (box.empty()) return "(none)";
    return "[" + std::to_string(box.x0) + "," + std::to_string(box.x1) + ") x [" + std::to_string(box.y0) + "," +
           std::to_string(box.y1) + ")";
}

bool isBlack(uint32_t argb) {
    // Alpha is masked off, so opaque and transparent black both count.
    return (argb & 0x00FFFFFFu) == 0;
}
