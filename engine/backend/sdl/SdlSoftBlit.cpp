#include "engine/backend/sdl/SdlSoftBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {

// Channels are worked in 16 bits, which every product of two bytes fits: the compiler then
// multiplies eight at a time.
using u16 = uint16_t;

inline u16 mul(u16 a, u16 b) {
    return static_cast<u16>(a * b);
}

// Rounded down, exact for products of two bytes.
inline u16 div255(u16 v) {
    return static_cast<u16>(static_cast<u16>(v + 1 + (v >> 8)) >> 8);
}

inline u16 channel(uint32_t p, int shift) {
    return static_cast<u16>((p >> shift) & 0xFFu);
}

// The row loops below have no branches, so the compiler turns them into vector code; `src` is
// the row's texels in pixel order.

// SDL's generated blitters: modulate, premultiply, then dst = src + dst·(255 − a) / 255. With a
// of 255 or 0 the same sums leave the texel or the pixel as they were.
template <bool kColor, bool kAlpha>
void blendExact(const uint32_t* __restrict src, uint32_t* __restrict dst, int n,
                const SdlSoftBlit::Paint& paint) {
    const u16 mr = paint.r;
    const u16 mg = paint.g;
    const u16 mb = paint.b;
    const u16 ma = paint.alpha;
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i];
        const uint32_t d = dst[i];
        u16 a = channel(s, 24);
        u16 r = channel(s, 16);
        u16 g = channel(s, 8);
        u16 b = channel(s, 0);
        if (kAlpha) a = div255(mul(a, ma));
        if (kColor) {
            r = div255(mul(r, mr));
            g = div255(mul(g, mg));
            b = div255(mul(b, mb));
        }
        const u16 keep = static_cast<u16>(255 - a);
        r = static_cast<u16>(div255(mul(r, a)) + div255(mul(channel(d, 16), keep)));
        g = static_cast<u16>(div255(mul(g, a)) + div255(mul(channel(d, 8), keep)));
        b = static_cast<u16>(div255(mul(b, a)) + div255(mul(channel(d, 0), keep)));
        dst[i] = static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    }
}

// SDL's quicker blends of unmodulated copies (see OwnSizeBlend), which copy opaque texels and
// skip transparent ones.
template <SdlSoftBlit::OwnSizeBlend kFrom>
void blendQuick(const uint32_t* __restrict src, uint32_t* __restrict dst, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i];
        const uint32_t d = dst[i];
        const u16 a = channel(s, 24);
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const u16 sc = channel(s, shift);
            const u16 dc = channel(d, shift);
            // d + (s − d)·a / 256 rounded down is (s·a + d·(256 − a)) / 256, kept unsigned.
            const u16 c =
                kFrom == SdlSoftBlit::OwnSizeBlend::FROM_ARGB
                    ? static_cast<u16>((mul(sc, a) >> 8) + (mul(dc, static_cast<u16>(255 - a)) >> 8))
                    : static_cast<u16>(static_cast<u16>(mul(sc, a) + mul(dc, static_cast<u16>(256 - a))) >>
                                       8);
            out |= static_cast<uint32_t>(c) << shift;
        }
        out = a == 255 ? s : out;
        dst[i] = a == 0 ? d : out;
    }
}

enum class Blend { EXACT, FROM_ARGB, FROM_ABGR };

void blendSpan(Blend blend, bool color, bool faded, const uint32_t* src, uint32_t* dst, int n,
               const SdlSoftBlit::Paint& paint) {
    if (n <= 0) return;
    switch (blend) {
        case Blend::FROM_ARGB:
            blendQuick<SdlSoftBlit::OwnSizeBlend::FROM_ARGB>(src, dst, n);
            return;
        case Blend::FROM_ABGR:
            blendQuick<SdlSoftBlit::OwnSizeBlend::FROM_ABGR>(src, dst, n);
            return;
        case Blend::EXACT:
            break;
    }
    if (color && faded)
        blendExact<true, true>(src, dst, n, paint);
    else if (color)
        blendExact<true, false>(src, dst, n, paint);
    else if (faded)
        blendExact<false, true>(src, dst, n, paint);
    else
        blendExact<false, false>(src, dst, n, paint);
}

// The texel (column or row) pixel `i` of a copy shows: SDL's 16.16 walk, which starts half a
// step in.
int texelAt(int i, uint32_t step) {
    return static_cast<int>((step / 2 + static_cast<uint64_t>(i) * step) >> 16);
}

}  // namespace

std::vector<SdlSoftBlit::Span> SdlSoftBlit::inkOf(const Picture& picture) {
    std::vector<Span> ink(static_cast<size_t>(std::max(picture.height, 0)));
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        int begin = 0;
        while (begin < picture.width && (row[begin] >> 24) == 0) ++begin;
        int end = picture.width;
        while (end > begin && (row[end - 1] >> 24) == 0) --end;
        ink[static_cast<size_t>(y)] = Span{begin, end};
    }
    return ink;
}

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
    // Texels in pixel order are the picture's own row when the columns run one by one.
    const bool direct = stepX == 0x10000u && !paint.flipX;

    // SDL copies a picture at its own size with a quicker blend. A mirrored copy, or one
    // reaching past the target, it first scales apart and then copies so; a mirrored copy that
    // is scaled or a part of the picture goes through an ARGB8888 surface on the way.
    Blend blend = Blend::EXACT;
    if (!color && !faded) {
        const bool flipped = paint.flipX || paint.flipY;
        const bool ownSize = from.w == to.w && from.h == to.h;
        const bool whole = from.x == 0 && from.y == 0 && from.w == picture.width && from.h == picture.height;
        const bool past = to.x < 0 || to.y < 0 || to.x + to.w > target.width || to.y + to.h > target.height;
        if (ownSize || flipped || past) {
            const OwnSizeBlend quick =
                flipped && !(ownSize && whole) ? OwnSizeBlend::FROM_ARGB : paint.ownSize;
            blend = quick == OwnSizeBlend::FROM_ARGB ? Blend::FROM_ARGB : Blend::FROM_ABGR;
        }
    }

    if (!direct) texels_.resize(static_cast<size_t>(n));
    int gathered = -1;  // a copy scaled up shows the same texel row on several pixel rows
    for (int y = y0; y < y1; ++y) {
        const int j = paint.flipY ? to.y + to.h - 1 - y : y - to.y;
        const int texelY = from.y + texelAt(j, stepY);
        // Pixels [lo, hi) of the row show its ink; the rest stay as they are.
        int lo = 0;
        int hi = n;
        if (picture.ink) {
            const Span ink = picture.ink[texelY];
            if (paint.flipX) {
                lo = static_cast<int>(
                    std::partition_point(columns, columns + n, [&](int c) { return c >= ink.end; }) -
                    columns);
                hi = static_cast<int>(
                    std::partition_point(columns + lo, columns + n, [&](int c) { return c >= ink.begin; }) -
                    columns);
            } else {
                lo = static_cast<int>(std::lower_bound(columns, columns + n, ink.begin) - columns);
                hi = static_cast<int>(std::lower_bound(columns + lo, columns + n, ink.end) - columns);
            }
            if (lo >= hi) continue;
        }
        const uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(texelY) * picture.pitch;
        uint32_t* dst = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x0;
        const uint32_t* src = row + columns[0];
        if (!direct) {
            if (texelY != gathered) {
                for (int i = lo; i < hi; ++i) texels_[static_cast<size_t>(i)] = row[columns[i]];
                gathered = texelY;
            }
            src = texels_.data();
        }
        const bool opaqueRow = texelY >= paint.opaque.y && texelY < paint.opaque.y + paint.opaque.h;
        const int o0 = std::max(c0, lo);
        const int o1 = std::min(c1, hi);
        if (opaqueRow && o0 < o1) {
            blendSpan(blend, color, faded, src + lo, dst + lo, o0 - lo, paint);
            std::memcpy(dst + o0, src + o0, static_cast<size_t>(o1 - o0) * sizeof(uint32_t));
            blendSpan(blend, color, faded, src + o1, dst + o1, hi - o1, paint);
        } else {
            blendSpan(blend, color, faded, src + lo, dst + lo, hi - lo, paint);
        }
    }
}

}  // namespace engine
