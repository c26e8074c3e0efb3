#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlFontLibrary;

// Lines of text rendered once (white, coloured when drawn) and reused while they keep being
// drawn; lines not drawn for a while are dropped, so changing counters do not pile up.
class SdlTextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for a line with nothing to show
        int width = 0;                   // pixels
        int height = 0;
        float unitWidth = 0.0f;          // measured width in points at size 1
        unsigned long lastUsed = 0;
    };
    // Frames a line survives without being drawn.
    static constexpr unsigned long kKeepFrames = 90;

    SdlTextCache(SDL_Renderer* renderer, SdlFontLibrary* fonts);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    const Line& get(const std::string& font, int pixelSize, const std::string& text);
    // Ends a frame: lines unused for kKeepFrames are released.
    void endFrame();
    size_t size() const { return lines_.size(); }
    void clear();

private:
    Line render(const std::string& font, int pixelSize, const std::string& text);

    SDL_Renderer* renderer_;
    SdlFontLibrary* fonts_;
    std::unordered_map<std::string, Line> lines_;
    std::string key_;  // reused so that a lookup does not allocate
    unsigned long frame_ = 0;
};

}  // namespace engine
