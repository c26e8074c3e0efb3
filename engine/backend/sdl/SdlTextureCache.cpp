#include "engine/backend/sdl/SdlTextureCache.h"

#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

SdlSoftBlit::Picture SdlTextureCache::texelsOf(const SDL_Surface* argb, const std::vector<SdlSoftBlit::Span>* ink) {
    SdlSoftBlit::Picture picture{static_cast<const uint32_t*>(argb->pixels), argb->pitch / 4, argb->w, argb->h};
    if (ink && static_cast<int>(ink->size()) == argb->h) picture.ink = ink->data();
    return picture;
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, uint32_t solidFormat, bool keepPixels)
    : renderer_(renderer), solidFormat_(solidFormat), keepPixels_(keepPixels) {}

SdlTextureCache::~SdlTextureCache() {
    clear();
}

namespace {

// Smaller opaque rectangles are blended with the rest: splitting the copy would not pay.
const int kMinCoreTexels = 1024;

// The largest rectangle of fully opaque texels (the whole picture when nothing shows through),
// by the tallest run of opaque texels above each texel of a row.
SdlTextureCache::Texels opaqueCore(SDL_Surface* surface) {
    const SdlTextureCache::Texels whole{0, 0, surface->w, surface->h};
    if (!surface->format->Amask && !surface->format->palette) return whole;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return SdlTextureCache::Texels{};
    SdlTextureCache::Texels best;
    std::vector<int> heights(static_cast<size_t>(argb->w) + 1, 0);  // a last column of height 0 ends each row
    std::vector<int> rising;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) heights[x] = (row[x] >> 24) == 0xFF ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= argb->w; ++x) {
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int h = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (h * (x - left) > best.w * best.h)
                    best = SdlTextureCache::Texels{left, y - h + 1, x - left, h};
            }
            rising.push_back(x);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return best;
}

// A picture stored with alpha is converted or blended texel by texel on every draw, even where
// nothing shows through: in the output's own format the software renderer copies rows.
SDL_Texture* makeSolid(SDL_Renderer* renderer, SDL_Surface* surface, uint32_t format,
                       const std::string& path) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    SDL_Texture* texture = converted ? SDL_CreateTextureFromSurface(renderer, converted) : nullptr;
    if (converted) SDL_FreeSurface(converted);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    else
        Log::warn("sdl: %s is drawn blended, no opaque copy: %s", path.c_str(), SDL_GetError());
    return texture;
}

}  // namespace

SdlTextureCache::Entry& SdlTextureCache::get(const std::string& path) {
    const auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    Entry entry;
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        if (keepPixels_) {
            // Pictures read with alpha come as ABGR8888, which SDL keeps as the texture's format;
            // the rest it turns into ARGB8888 (or has no alpha to blend).
            if (surface->format->format == SDL_PIXELFORMAT_ABGR8888)
                entry.ownSize = SdlSoftBlit::OwnSizeBlend::FROM_ABGR;
            entry.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            if (entry.pixels) entry.ink = SdlSoftBlit::inkOf(texelsOf(entry.pixels));
            else Log::error("sdl: cannot convert the picture %s: %s", path.c_str(), SDL_GetError());
        } else {
            entry.texture = makeTexture(surface, path.c_str());
        }
        if (entry.usable()) {
            entry.width = surface->w;
            entry.height = surface->h;
            const Texels core = opaqueCore(surface);
            const bool whole = core.w == surface->w && core.h == surface->h;
            // Kept pixels are copied where opaque at no extra cost, however small the core.
            if (keepPixels_)
                entry.core = core;
            else if (whole || core.w * core.h >= kMinCoreTexels)
                entry.solid = makeSolid(renderer_, surface, solidFormat_, path);
            if (entry.solid) entry.core = core;
        }
        SDL_FreeSurface(surface);
    } else {
        Log::error("sdl: cannot read the picture %s: %s", path.c_str(), IMG_GetError());
    }
    // A failure is remembered too, so a broken file costs one attempt, not one per frame.
    return textures_.emplace(path, entry).first->second;
}

SDL_Texture* SdlTextureCache::texture(Entry& entry) {
    if (!entry.texture && entry.pixels) entry.texture = makeTexture(entry.pixels, "a picture");
    return entry.texture;
}

SDL_Texture* SdlTextureCache::makeTexture(SDL_Surface* surface, const char* path) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
        Log::error("sdl: cannot make a texture of %s: %s", path, SDL_GetError());
        return nullptr;
    }
    // Even a picture without alpha is faded by blending.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlTextureCache::clear() {
    for (auto& entry : textures_) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        if (entry.second.solid) SDL_DestroyTexture(entry.second.solid);
        if (entry.second.pixels) SDL_FreeSurface(entry.second.pixels);
    }
    textures_.clear();
}

}  // namespace engine
