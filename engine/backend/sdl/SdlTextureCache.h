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
    // `solidFormat`: the output's pixel format, in which pictures without transparency get a
    // second copy that draws as a plain row copy.
    SdlTextureCache(SDL_Renderer* renderer, uint32_t solidFormat);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the file cannot be read as a picture
        // Only for a picture whose every texel is fully opaque: the same texels in the output's
        // format without alpha, for drawing it fully opaque. Faded or blended drawing keeps to
        // `texture`, so its arithmetic is the same whatever the picture holds.
        SDL_Texture* solid = nullptr;
        int width = 0;
        int height = 0;
        bool opaque() const { return solid != nullptr; }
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
