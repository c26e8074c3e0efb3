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

class SdlFontLibrary;

// Lines of text rendered once (white, coloured when drawn) and reused while they keep being
// drawn; lines not drawn for a while are dropped, so changing counters do not pile up.
class SdlTextCache {
public:
    struct Line {
        // The renderer's copy; with kept pixels made by texture() when first needed.
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;   // with kept pixels: the raster, ARGB8888
        std::vector<SdlSoftBlit::Span> ink;  // with kept pixels: each row's (SdlSoftBlit::inkOf)
        int width = 0;                   // pixels; 0 for a line with nothing to show
        int height = 0;
        float unitWidth = 0.0f;          // measured width in points at size 1
        unsigned long lastUsed = 0;
    };
    // Frames a line survives without being drawn.
    static constexpr unsigned long kKeepFrames = 90;

    // `keepPixels`: lines are kept as ARGB8888 surfaces for a drawer that copies them itself.
    SdlTextCache(SDL_Renderer* renderer, SdlFontLibrary* fonts, bool keepPixels = false);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    Line& get(const std::string& font, int pixelSize, const std::string& text);
    // The line's texture, made from its kept raster when it has none yet; null on failure.
    SDL_Texture* texture(Line& line);
    // Ends a frame: lines unused for kKeepFrames are released.
    void endFrame();
    size_t size() const { return lines_.size(); }
    void clear();

private:
    Line render(const std::string& font, int pixelSize, const std::string& text);
    static void release(Line& line);

    SDL_Renderer* renderer_;
    SdlFontLibrary* fonts_;
    bool keepPixels_;
    std::unordered_map<std::string, Line> lines_;
    std::string key_;  // reused so that a lookup does not allocate
    unsigned long frame_ = 0;
};

}  // namespace engine
