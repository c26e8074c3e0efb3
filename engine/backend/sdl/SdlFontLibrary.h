#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The font faces text is measured and drawn with. A label's font name picks a chain of faces:
// the font file it names when one can be found, then the defaults (a Japanese-capable face,
// then DejaVu Sans). Each character comes from the first face of the chain that has it.
// Measuring uses every face at one reference size and scales linearly, so a text's width in
// design points does not depend on the size it is drawn at.
class SdlFontLibrary {
public:
    static constexpr int kMeasureSize = 64;

    SdlFontLibrary();
    ~SdlFontLibrary();
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    // False when SDL_ttf or every default face is missing; nothing can then be drawn.
    bool isUsable() const { return usable_; }

    int chainFor(const std::string& fontName);
    // The face of the chain that has the character (the chain's first face when none has it).
    int faceFor(int chain, uint32_t codepoint);
    // Horizontal advance and line spacing at the reference size, in pixels.
    float advance(int face, uint32_t codepoint);
    float lineSkip(int chain);
    // The face opened at a pixel size, kerning off (measuring adds plain advances); null on failure.
    TTF_Font* font(int face, int pixelSize);

private:
    struct Face {
        std::string path;
        long index;
    };
    int addFace(const std::string& path, long index);

    bool ttfStarted_ = false;
    bool usable_ = false;
    std::vector<Face> faces_;
    std::vector<int> defaults_;
    std::vector<std::vector<int>> chains_;
    std::unordered_map<std::string, int> chainByName_;
    std::string lastName_;
    int lastChain_ = 0;
    std::unordered_map<uint64_t, int> faceByGlyph_;
    std::unordered_map<uint64_t, float> advances_;
    std::unordered_map<uint64_t, TTF_Font*> fonts_;
};

}  // namespace engine
