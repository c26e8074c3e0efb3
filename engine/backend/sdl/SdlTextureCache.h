#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The renderer's copies of the pictures, by file path, loaded when first drawn and kept for
// the run. A picture that cannot be read is reported once and then skipped.
class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null when the file cannot be read as a picture
        bool opaque = false;             // every texel fully opaque: drawn without blending
    };
    const Entry& get(const std::string& path);
    void clear();
    size_t size() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> textures_;
};

}  // namespace engine
