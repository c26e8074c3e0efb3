#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlSoftBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The renderer's copies of the pictures, by file path, loaded when first drawn and kept for
// the run. A picture that cannot be read is reported once and then skipped.
class SdlTextureCache {
public:
    // `solidFormat`: the output's pixel format, in which pictures that are opaque over a large
    // rectangle get a second copy that draws as a plain row copy. `keepPixels`: the drawer
    // copies the texels itself (software output), so pictures are kept as ARGB8888 surfaces
    // and get a texture only when the renderer has to draw them.
    SdlTextureCache(SDL_Renderer* renderer, uint32_t solidFormat, bool keepPixels = false);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    struct Texels {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
    };
    struct Entry {
        // The renderer's copy; with kept pixels made by texture() when first needed.
        SDL_Texture* texture = nullptr;
        // With kept pixels: the texels, ARGB8888, and each row's ink (SdlSoftBlit::inkOf).
        SDL_Surface* pixels = nullptr;
        std::vector<SdlSoftBlit::Span> ink;
        // The texels in the output's format without alpha, for drawing the fully opaque
        // rectangle `core` of them as a plain copy; null when the picture has no such rectangle
        // worth it, and with kept pixels (their copies find the core themselves). Faded or
        // tinted drawing keeps to `texture`, so its arithmetic is the same whatever the
        // picture holds.
        SDL_Texture* solid = nullptr;
        Texels core;  // empty when not worth a copy of its own
        // How the renderer would blend the picture's texture at its own size.
        SdlSoftBlit::OwnSizeBlend ownSize = SdlSoftBlit::OwnSizeBlend::FROM_ARGB;
        int width = 0;
        int height = 0;
        // False when the file cannot be read as a picture.
        bool usable() const { return texture || pixels; }
        // Nothing shows through anywhere.
        bool opaque() const { return width > 0 && core.w == width && core.h == height; }
    };
    Entry& get(const std::string& path);
    // The entry's texture, made from its kept pixels when it has none yet; null on failure.
    SDL_Texture* texture(Entry& entry);
    // An ARGB8888 surface's texels for the blitter, with each row's ink when given one per row.
    static SdlSoftBlit::Picture texelsOf(const SDL_Surface* argb,
                                         const std::vector<SdlSoftBlit::Span>* ink = nullptr);
    void clear();
    size_t size() const { return textures_.size(); }

private:
    SDL_Texture* makeTexture(SDL_Surface* surface, const char* path);

    SDL_Renderer* renderer_;
    uint32_t solidFormat_;
    bool keepPixels_;
    std::unordered_map<std::string, Entry> textures_;
};

}  // namespace engine
