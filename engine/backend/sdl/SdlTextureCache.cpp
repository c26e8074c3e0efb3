#include "engine/backend/sdl/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, uint32_t solidFormat)
    : renderer_(renderer), solidFormat_(solidFormat) {}

SdlTextureCache::~SdlTextureCache() {
    clear();
}

namespace {

bool isOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask && !surface->format->palette) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; opaque && y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

// A picture stored with alpha would be converted texel by texel on every draw, even when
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

const SdlTextureCache::Entry& SdlTextureCache::get(const std::string& path) {
    const auto found = textures_.find(path);
    if (found != textures_.end()) return found->second;
    Entry entry;
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!entry.texture) {
            Log::error("sdl: cannot make a texture of %s: %s", path.c_str(), SDL_GetError());
        } else {
            // Even a picture without alpha is faded by blending.
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            entry.width = surface->w;
            entry.height = surface->h;
            if (isOpaque(surface)) entry.solid = makeSolid(renderer_, surface, solidFormat_, path);
        }
        SDL_FreeSurface(surface);
    } else {
        Log::error("sdl: cannot read the picture %s: %s", path.c_str(), IMG_GetError());
    }
    // A failure is remembered too, so a broken file costs one attempt, not one per frame.
    return textures_.emplace(path, entry).first->second;
}

void SdlTextureCache::clear() {
    for (auto& entry : textures_) {
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        if (entry.second.solid) SDL_DestroyTexture(entry.second.solid);
    }
    textures_.clear();
}

}  // namespace engine
