#include "engine/backend/sdl/SdlSoftBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// The three colour channels of a pixel, 16 bits apart, so one multiply scales all of them
// (255 × 255 fits a lane).
uint64_t spread(uint32_t p) {
    return (p & 0xFFu) | (static_cast<uint64_t>(p & 0xFF00u) << 8) | (static_cast<uint64_t>(p & 0xFF0000u) << 16);
}

uint32_t pack(uint64_t v) {
    return static_cast<uint32_t>((v & 0xFFu) | ((v >> 8) & 0xFF00u) | ((v >> 16) & 0xFF0000u));
}

const uint64_t kLaneLow = 0x00FF00FF00FFull;

// Each lane divided by 255, rounded down: exact for lanes up to 255 × 255.
uint64_t div255(uint64_t v) {
    return ((v + 0x000100010001ull + ((v >> 8) & kLaneLow)) >> 8) & kLaneLow;
}

uint32_t div255(uint32_t v) {
    return (v + 1 + (v >> 8)) >> 8;
}

enum Blend { EXACT, FROM_ARGB, FROM_ABGR };

// One row of texels (by column table) onto pixels, with the arithmetic of SDL's generated
// blitters: modulate, then premultiply a translucent texel, then dst = src + dst·(255 − a) / 255;
// or one of its quicker blends (see OwnSizeBlend).
template <bool kColor, bool kAlpha, Blend kBlend>
void blendRow(const uint32_t* src, const int* columns, uint32_t* dst, int n, const SdlSoftBlit::Paint& paint) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[columns[i]];
        uint32_t a = s >> 24;
        if (kAlpha) a = div255(a * paint.alpha);
        if (a == 0) continue;
        uint64_t c;
        if (kColor) {
            c = div255(static_cast<uint64_t>(s & 0xFFu) * paint.b |
                       static_cast<uint64_t>(((s >> 8) & 0xFFu) * paint.g) << 16 |
                       static_cast<uint64_t>(((s >> 16) & 0xFFu) * paint.r) << 32);
        } else if (a == 255) {
            dst[i] = s;
            continue;
        } else {
            c = spread(s);
        }
        if (a == 255) {
            dst[i] = pack(c);
            continue;
        }
        if (kBlend == FROM_ARGB)
            dst[i] = pack(((c * a) >> 8 & kLaneLow) + ((spread(dst[i]) * (255 - a)) >> 8 & kLaneLow));
        else if (kBlend == FROM_ABGR)  // d + (s − d)·a / 256 rounded down, kept positive
            dst[i] = pack(((c * a + spread(dst[i]) * (256 - a)) >> 8) & kLaneLow);
        else
            dst[i] = pack(div255(c * a) + div255(spread(dst[i]) * (255 - a)));
    }
}

// The texel (column or row) pixel `i` of a copy shows: SDL's 16.16 walk, which starts half a
// step in.
int texelAt(int i, uint32_t step) {
    return static_cast<int>((step / 2 + static_cast<uint64_t>(i) * step) >> 16);
}

}  // namespace

void SdlSoftBlit::copy(const Picture& picture, Box from, const Target& target, const Box& to, const Box& clip,
                       const Paint& paint) {
    const int fx1 = std::min(from.x + from.w, picture.width);
    const int fy1 = std::min(from.y + from.h, picture.height);
    from.x = std::max(from.x, 0);
    from.y = std::max(from.y, 0);
    from.w = fx1 - from.x;
    from.h = fy1 - from.y;
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0 || !picture.pixels || !target.pixels) return;
    const int x0 = std::max({to.x, clip.x, 0});
    const int y0 = std::max({to.y, clip.y, 0});
    const int x1 = std::min({to.x + to.w, clip.x + clip.w, target.width});
    const int y1 = std::min({to.y + to.h, clip.y + clip.h, target.height});
    if (x0 >= x1 || y0 >= y1) return;

    const uint32_t stepX = static_cast<uint32_t>((static_cast<uint64_t>(from.w) << 16) / to.w);
    const uint32_t stepY = static_cast<uint32_t>((static_cast<uint64_t>(from.h) << 16) / to.h);
    const int n = x1 - x0;
    columns_.resize(static_cast<size_t>(n));
    for (int x = x0; x < x1; ++x) {
        const int i = paint.flipX ? to.x + to.w - 1 - x : x - to.x;
        columns_[static_cast<size_t>(x - x0)] = from.x + texelAt(i, stepX);
    }
    const int* columns = columns_.data();

    const bool color = paint.r != 255 || paint.g != 255 || paint.b != 255;
    const bool faded = paint.alpha != 255;
    // Pixels [c0, c1) of a row show texels of the opaque rectangle's columns (the table is
    // monotonic, so they are one run).
    int c0 = n;
    int c1 = n;
    if (!color && !faded && paint.opaque.w > 0 && paint.opaque.h > 0) {
        const auto inside = [&](int i) {
            return columns[i] >= paint.opaque.x && columns[i] < paint.opaque.x + paint.opaque.w;
        };
        c0 = 0;
        while (c0 < n && !inside(c0)) ++c0;
        c1 = c0;
        while (c1 < n && inside(c1)) ++c1;
    }
    const bool rowCopy = stepX == 0x10000u && !paint.flipX;
    // SDL copies a picture at its own size with its quicker blend. A mirrored copy, or one
    // reaching past the target, it first scales apart and then copies so; a mirrored copy that
    // is scaled or a part of the picture goes through an ARGB8888 surface on the way.
    const bool flipped = paint.flipX || paint.flipY;
    const bool ownSize = from.w == to.w && from.h == to.h;
    const bool quick = ownSize || flipped || to.x < 0 || to.y < 0 || to.x + to.w > target.width ||
                       to.y + to.h > target.height;
    const bool whole = from.x == 0 && from.y == 0 && from.w == picture.width && from.h == picture.height;
    const OwnSizeBlend blend = flipped && !(ownSize && whole) ? OwnSizeBlend::FROM_ARGB : paint.ownSize;
    const auto plain = !quick                              ? blendRow<false, false, EXACT>
                       : blend == OwnSizeBlend::FROM_ARGB ? blendRow<false, false, FROM_ARGB>
                                                          : blendRow<false, false, FROM_ABGR>;

    for (int y = y0; y < y1; ++y) {
        const int j = paint.flipY ? to.y + to.h - 1 - y : y - to.y;
        const int texelY = from.y + texelAt(j, stepY);
        const uint32_t* src = picture.pixels + static_cast<std::ptrdiff_t>(texelY) * picture.pitch;
        uint32_t* dst = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x0;
        if (color && faded) {
            blendRow<true, true, EXACT>(src, columns, dst, n, paint);
        } else if (color) {
            blendRow<true, false, EXACT>(src, columns, dst, n, paint);
        } else if (faded) {
            blendRow<false, true, EXACT>(src, columns, dst, n, paint);
        } else if (c0 < c1 && texelY >= paint.opaque.y && texelY < paint.opaque.y + paint.opaque.h) {
            plain(src, columns, dst, c0, paint);
            if (rowCopy) {
                std::memcpy(dst + c0, src + columns[c0], static_cast<size_t>(c1 - c0) * sizeof(uint32_t));
            } else {
                for (int i = c0; i < c1; ++i) dst[i] = src[columns[i]];
            }
            plain(src, columns + c1, dst + c1, n - c1, paint);
        } else {
            plain(src, columns, dst, n, paint);
        }
    }
}

}  // namespace engine
