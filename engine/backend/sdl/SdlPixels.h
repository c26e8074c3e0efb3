#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An image read back from the renderer (or from a PNG), one 0xAARRGGBB word per pixel, rows
// from the top.
class SdlPixels {
public:
    SdlPixels() = default;
    SdlPixels(int width, int height, std::vector<uint32_t> argb);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool empty() const { return argb_.empty(); }
    // Transparent black outside the image.
    uint32_t at(int x, int y) const;
    const std::vector<uint32_t>& data() const { return argb_; }

    static uint8_t red(uint32_t p) { return (p >> 16) & 0xFF; }
    static uint8_t green(uint32_t p) { return (p >> 8) & 0xFF; }
    static uint8_t blue(uint32_t p) { return p & 0xFF; }
    static uint8_t alpha(uint32_t p) { return p >> 24; }

    // False with a reason when the file cannot be written or read.
    bool savePng(const std::string& path, std::string* error) const;
    static bool loadPng(const std::string& path, SdlPixels* out, std::string* error);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> argb_;
};

}  // namespace engine
