#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The renderer's copies of the pictures, by file path, loaded when first drawn and kept for
// the run. A picture that cannot be read is reported once and then skipped.
class SdlTextureCache {
public:
    // `solidFormat`: the output's pixel format, in which pictures that are opaque over a large
    // rectangle get a second copy that draws as a plain row copy.
    SdlTextureCache(SDL_Renderer* renderer, uint32_t solidFormat);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    struct Texels {
        int x = 0, y = 0, w = 0, h = 0;
        bool empty() const { return w <= 0 || h <= 0; }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the file cannot be read as a picture
        // The texels in the output's format without alpha, for drawing the fully opaque
        // rectangle `core` of them as a plain copy; null when the picture has no such rectangle
        // worth it. Faded or tinted drawing keeps to `texture`, so its arithmetic is the same
        // whatever the picture holds.
        SDL_Texture* solid = nullptr;
        Texels core;
        int width = 0;
        int height = 0;
        // Nothing shows through anywhere.
        bool opaque() const { return solid && core.w == width && core.h == height; }
    };
    const Entry& get(const std::string& path);
    void clear();
    size_t size() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    uint32_t solidFormat_;
    std::unordered_map<std::string, Entry> textures_;
};

}  // namespace engine
