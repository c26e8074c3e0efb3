#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Copies a rectangle of an ARGB8888 picture onto a rectangle of an XRGB8888 target (SDL's
// RGB888), nearest texel, scaled and optionally mirrored, colour- and alpha-modulated and
// alpha-blended with SDL's own arithmetic and texel sampling, so it looks as SDL draws it. A
// clip only cuts: every pixel shows the texel it would show uncut. Works on plain pixel
// buffers; the object only keeps its scratch tables between calls.
class SdlSoftBlit {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Texel columns [begin, end) of a row.
    struct Span {
        int begin = 0, end = 0;
    };
    // `pitch`: words from one row to the next.
    struct Picture {
        const uint32_t* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
        // One per row (see inkOf), or null: any texel may show. Copies skip the rest.
        const Span* ink = nullptr;
    };
    struct Target {
        uint32_t* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
    };
    // How SDL blends an unmodulated copy at its own size, which depends on the format of the
    // texture it copies from (rounded down each time): from ARGB8888, s·a/256 + d·(255 − a)/256;
    // from ABGR8888 (pictures read with alpha), d + (s − d)·a/256. Any other copy it blends
    // exactly: s·a/255 + d·(255 − a)/255.
    enum class OwnSizeBlend : uint8_t { FROM_ARGB, FROM_ABGR };
    struct Paint {
        uint8_t r = 255, g = 255, b = 255;  // colour modulation
        uint8_t alpha = 255;                // alpha modulation
        bool flipX = false;
        bool flipY = false;
        // Texels known to be fully opaque: copied without being looked at when unmodulated.
        Box opaque;
        OwnSizeBlend ownSize = OwnSizeBlend::FROM_ARGB;
    };

    // For each row, the columns from its first to its last texel that is not fully transparent.
    static std::vector<Span> inkOf(const Picture& picture);

    // Texels `from` of `picture` (cut to the picture first, as SDL's renderer does) stretched
    // over the pixels `to`; only pixels inside `clip` and the target change.
    void copy(const Picture& picture, Box from, const Target& target, const Box& to, const Box& clip,
              const Paint& paint);

private:
    std::vector<int> columns_;      // texel column of each pixel column drawn
    std::vector<uint32_t> texels_;  // a row's texels in pixel order
};

}  // namespace engine
