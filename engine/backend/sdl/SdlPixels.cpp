/*
 * Moves an image between memory and PNG files by way of SDL surfaces. Both directions use
 * ARGB8888, whose 32-bit words match the layout held here, so no channel is rearranged by hand.
 */
#include "engine/backend/sdl/SdlPixels.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

SdlPixels::SdlPixels(int width, int height, std::vector<uint32_t> argb)
    : width_(width), height_(height), argb_(std::move(argb)) {
    // Dimensions that do not match the word count collapse to an empty image, which lets at()
    // index the vector after checking only the coordinates.
    if (width_ < 0 || height_ < 0 || argb_.size() != static_cast<size_t>(width_) * height_) {
        width_ = height_ = 0;
        argb_.clear();
    }
}

uint32_t SdlPixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return argb_[static_cast<size_t>(y) * width_ + x];
}

bool SdlPixels::savePng(const std::string& path, std::string* error) const {
    if (empty()) {
        if (error) *error = "no pixels to write";
        return false;
    }
    // The surface only borrows the words; IMG_SavePNG does not change them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb_.data()), width_,
                                                              height_, 32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

// *out is assigned only after everything has succeeded, so a failed load leaves it as it was. out
// must not be null.
bool SdlPixels::loadPng(const std::string& path, SdlPixels* out, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = std::string("cannot read ") + path + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        if (error) *error = SDL_GetError();
        return false;
    }
    std::vector<uint32_t> words(static_cast<size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad them beyond w * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, words.begin() + static_cast<size_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    *out = SdlPixels(argb->w, argb->h, std::move(words));
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace engine
