/*
 * Opens font files through SDL_ttf on demand and caches what text measuring asks of them. A font
 * name becomes a chain index, the chain and a character give a face index, and the face index
 * leads to an advance or an open font. Faces and chains are only ever appended, so indices handed
 * out stay valid and can serve as cache keys. Failures are cached too, so a font that would not
 * open is not tried again at that size.
 */
#include "engine/backend/sdl/SdlFontLibrary.h"

#include <unistd.h>

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Noto Sans CJK's first face is the Japanese one; DejaVu covers Latin when Noto is absent.
const char* const kJapaneseFace = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* const kFallbackFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool endsWith(const std::string& s, const char* suffix) {
    const std::string t(suffix);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool namesFontFile(const std::string& name) {
    return endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc") || endsWith(name, ".TTF");
}

// Packs two 32-bit numbers into one map key without collisions: face 2 with codepoint 0x41 gives
// 0x0000000200000041.
uint64_t key(uint32_t high, uint32_t low) {
    return (static_cast<uint64_t>(high) << 32) | low;
}

}  // namespace

SdlFontLibrary::SdlFontLibrary() {
    if (TTF_Init() != 0) {
        Log::error("sdl: SDL_ttf cannot start: %s", TTF_GetError());
        // Chain 0 must exist even here: chainFor falls back to it, and faceFor and lineSkip index
        // chains_ without a check.
        chains_.push_back({});
        return;
    }
    ttfStarted_ = true;
    for (const char* path : {kJapaneseFace, kFallbackFace}) {
        if (access(path, R_OK) != 0) continue;
        const int face = addFace(path, 0);
        // A face counts as a default only once it has really opened; the font opened here stays
        // cached for measuring.
        if (font(face, kMeasureSize)) defaults_.push_back(face);
    }
    usable_ = !defaults_.empty();
    if (!usable_) Log::error("sdl: no font found (%s or %s); text is not drawn", kJapaneseFace, kFallbackFace);
    chains_.push_back(defaults_);  // chain 0: the defaults alone
}

SdlFontLibrary::~SdlFontLibrary() {
    // Null entries are remembered failures. Fonts have to be closed before TTF_Quit shuts the
    // library down.
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

int SdlFontLibrary::addFace(const std::string& path, long index) {
    faces_.push_back({path, index});
    return static_cast<int>(faces_.size()) - 1;
}

// Each name is resolved once. Names that are not font files, cannot be found or cannot be opened
// are remembered as chain 0.
int SdlFontLibrary::chainFor(const std::string& fontName) {
    // Labels measure one character at a time with the same name: skip the map then.
    if (fontName == lastName_) return lastChain_;
    int chain = 0;
    const auto found = chainByName_.find(fontName);
    if (found != chainByName_.end()) {
        chain = found->second;
    } else {
        if (usable_ && namesFontFile(fontName)) {
            const std::string path = FileUtils::getInstance()->fullPathForFilename(fontName);
            if (!path.empty()) {
                const int face = addFace(path, 0);
                if (font(face, kMeasureSize)) {
                    std::vector<int> faces{face};
                    faces.insert(faces.end(), defaults_.begin(), defaults_.end());
                    chains_.push_back(std::move(faces));
                    chain = static_cast<int>(chains_.size()) - 1;
                }
            }
        }
        chainByName_.emplace(fontName, chain);
    }
    lastName_ = fontName;
    lastChain_ = chain;
    return chain;
}

int SdlFontLibrary::faceFor(int chain, uint32_t codepoint) {
    const std::vector<int>& faces = chains_[chain];
    if (faces.empty()) return -1;
    // Characters below 0x80 take the first face without a glyph check, which keeps them out of the
    // map.
    if (faces.size() == 1 || codepoint < 0x80) return faces.front();
    const uint64_t k = key(static_cast<uint32_t>(chain), codepoint);
    const auto found = faceByGlyph_.find(k);
    if (found != faceByGlyph_.end()) return found->second;
    int chosen = faces.front();
    for (int face : faces) {
        TTF_Font* f = font(face, kMeasureSize);
        if (f && TTF_GlyphIsProvided32(f, codepoint)) {
            chosen = face;
            break;
        }
    }
    // The first face is stored even when no face has the character, so the search is not repeated.
    faceByGlyph_.emplace(k, chosen);
    return chosen;
}

float SdlFontLibrary::advance(int face, uint32_t codepoint) {
    if (face < 0) return 0.0f;
    const uint64_t k = key(static_cast<uint32_t>(face), codepoint);
    const auto found = advances_.find(k);
    if (found != advances_.end()) return found->second;
    int adv = 0;
    TTF_Font* f = font(face, kMeasureSize);
    // A glyph that cannot be measured gets an advance of 0, and that is cached like any other.
    if (!f || TTF_GlyphMetrics32(f, codepoint, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
    const float value = static_cast<float>(adv);
    advances_.emplace(k, value);
    return value;
}

float SdlFontLibrary::lineSkip(int chain) {
    const std::vector<int>& faces = chains_[chain];
    if (faces.empty()) return 0.0f;
    TTF_Font* f = font(faces.front(), kMeasureSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

// The returned font stays owned by the library, which closes it in its destructor; callers must
// not close it.
TTF_Font* SdlFontLibrary::font(int face, int pixelSize) {
    if (face < 0 || face >= static_cast<int>(faces_.size()) || pixelSize <= 0 || !ttfStarted_) return nullptr;
    const uint64_t k = key(static_cast<uint32_t>(face), static_cast<uint32_t>(pixelSize));
    const auto found = fonts_.find(k);
    if (found != fonts_.end()) return found->second;
    TTF_Font* f = TTF_OpenFontIndex(faces_[face].path.c_str(), pixelSize, faces_[face].index);
    if (f) TTF_SetFontKerning(f, 0);
    else Log::error("sdl: cannot open the font %s: %s", faces_[face].path.c_str(), TTF_GetError());
    // A null is stored as well, so a failure is logged once for each face and size.
    fonts_.emplace(k, f);
    return f;
}

}  // namespace engine
