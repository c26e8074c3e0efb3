/*
 * Draws each distinct line of text into a raster once and hands back the stored result while it
 * stays in use. get() looks a line up by font, size and text, calls render() on a miss and stamps
 * the line with the current frame. endFrame() advances that frame count and now and then sweeps
 * out stale lines. Depending on keepPixels_, a line holds a surface that texture() uploads on
 * demand, or just the texture.
 */
#include "engine/backend/sdl/SdlTextCache.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/base/Log.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFontLibrary* fonts, bool keepPixels)
    : renderer_(renderer), fonts_(fonts), keepPixels_(keepPixels) {}

SdlTextCache::~SdlTextCache() {
    clear();
}

void SdlTextCache::clear() {
    for (auto& entry : lines_) release(entry.second);
    lines_.clear();
}

void SdlTextCache::release(Line& line) {
    if (line.texture) SDL_DestroyTexture(line.texture);
    if (line.pixels) SDL_FreeSurface(line.pixels);
    line.texture = nullptr;
    line.pixels = nullptr;
}

// A line without a raster returns its null texture at once; with a kept raster, a failed upload is
// tried again on the next call.
SDL_Texture* SdlTextCache::texture(Line& line) {
    if (line.texture || !line.pixels) return line.texture;
    line.texture = SDL_CreateTextureFromSurface(renderer_, line.pixels);
    if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    else Log::error("sdl: cannot make a text texture: %s", SDL_GetError());
    return line.texture;
}

// The reference survives later insertions, since unordered_map does not move its elements, but not
// clear() or the sweep in endFrame().
SdlTextCache::Line& SdlTextCache::get(const std::string& font, int pixelSize, const std::string& text) {
    key_.assign(font);
    // The zero bytes keep the parts apart: font "a1" at size 2 and font "a" at size 12 would
    // otherwise share a key.
    key_ += '\0';
    key_ += std::to_string(pixelSize);
    key_ += '\0';
    key_ += text;
    auto found = lines_.find(key_);
    if (found == lines_.end()) found = lines_.emplace(key_, render(font, pixelSize, text)).first;
    found->second.lastUsed = frame_;
    return found->second;
}

void SdlTextCache::endFrame() {
    ++frame_;
    // Sweeping every 32nd frame spreads the cost: a line last used in frame 5 goes at frame 96,
    // one from frame 6 stays until 128.
    if (frame_ % 32 != 0) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            release(it->second);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlTextCache::Line SdlTextCache::render(const std::string& font, int pixelSize, const std::string& text) {
    Line line;
    line.unitWidth = FontMetrics::getInstance()->lineWidth(font, 1.0f, text);
    // The measured width is still returned and cached, with no raster to draw.
    if (!fonts_->isUsable() || text.empty()) return line;

    // Runs of characters that come from the same face, each rendered on its own.
    const int chain = fonts_->chainFor(font);
    struct Run {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Run> runs;
    int width = 0;
    int ascent = 0;
    std::string run;
    int runFace = -1;
    // Renders the characters gathered so far; a run whose font or surface is missing is left out
    // and takes no width.
    auto flush = [&]() {
        if (run.empty()) return;
        TTF_Font* f = fonts_->font(runFace, pixelSize);
        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, run.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (s) {
            runs.push_back({s, TTF_FontAscent(f)});
            width += s->w;
            ascent = std::max(ascent, TTF_FontAscent(f));
        }
        run.clear();
    };
    for (uint32_t cp : FontMetrics::decode(text)) {
        const int face = fonts_->faceFor(chain, cp);
        if (face != runFace) {
            flush();
            runFace = face;
        }
        run += FontMetrics::encode(cp);
    }
    flush();
    if (runs.empty()) return line;

    SDL_Surface* whole = runs.front().surface;
    if (runs.size() > 1) {
        // Faces differ in ascent: runs share the baseline.
        int height = 0;
        // With ascents 20 and 16 and heights 25 and 22, the second run starts 4 rows down and the
        // line is max(25, 4 + 22) = 26 high.
        for (const Run& r : runs) height = std::max(height, ascent - r.ascent + r.surface->h);
        whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (whole) {
            SDL_FillRect(whole, nullptr, 0);
            int x = 0;
            for (const Run& r : runs) {
                SDL_SetSurfaceBlendMode(r.surface, SDL_BLENDMODE_NONE);  // runs do not overlap: copy alpha as is
                SDL_Rect at{x, ascent - r.ascent, r.surface->w, r.surface->h};
                SDL_BlitSurface(r.surface, nullptr, whole, &at);
                x += r.surface->w;
            }
        }
        // A single run passes its surface on as the whole line; joined runs were copied, so theirs
        // are freed even when no joint surface could be made.
        for (const Run& r : runs) SDL_FreeSurface(r.surface);
    }
    if (whole && keepPixels_ && whole->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(whole);
        whole = argb;
    }
    if (!whole) return line;
    line.width = whole->w;
    line.height = whole->h;
    line.pixels = whole;
    if (keepPixels_) {
        line.ink = SdlSoftBlit::inkOf(SdlTextureCache::texelsOf(whole));
    } else {
        // texture() reads line.pixels, so the surface is freed only afterwards, and the pointer
        // cleared so that release() does not free it again.
        texture(line);
        SDL_FreeSurface(whole);
        line.pixels = nullptr;
    }
    return line;
}

}  // namespace engine
