/*
 * The blitter and SDL's software renderer draw the same generated picture onto the same generated
 * background, and the results are compared pixel by pixel. A table of cases varies size, flips,
 * clip, tint, fade and texture format. For each one bySdl supplies the expected pixels, then
 * SdlSoftBlit::copy draws into a fresh target. The picture and its ink spans are made once and
 * shared by the cases, so a copy must leave them unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SdlSoftBlit.h"

using engine::SdlSoftBlit;

namespace {

// The target is larger than the picture, so the comparison also covers pixels around a copy that
// must stay background.
const int kTargetW = 64;
const int kTargetH = 48;
const int kPictureW = 20;
const int kPictureH = 16;
// Where the picture is opaque whatever the pattern says.
const SdlSoftBlit::Box kCore{4, 3, 9, 7};

// Every texel different, with alphas 0, 1, partial, 254 and 255 spread over the picture, the top
// row and ragged margins at the sides transparent.
uint32_t texel(int x, int y) {
    static const uint32_t kAlphas[] = {0, 255, 1, 96, 128, 200, 254, 255, 40};
    // The core never meets the margins: it spans columns 4..12, while the margins take at most
    // columns 0..2 and 17..19, and row 0.
    const bool core = x >= kCore.x && x < kCore.x + kCore.w && y >= kCore.y && y < kCore.y + kCore.h;
    const bool margin = y == 0 || x < y % 4 || x >= kPictureW - 1 - y % 3;
    // Transparent texels keep their colour, so one drawn by mistake shows up instead of passing as
    // black.
    const uint32_t a = core ? 255 : margin ? 0 : kAlphas[(x * 5 + y * 3) % 9];
    // Red tells the column and green the row. Their largest values, 19 * 12 + 7 = 235 and 15 * 15
    // + 3 = 228, stay within a byte and don't spill into the next channel.
    return a << 24 | static_cast<uint32_t>(x * 12 + 7) << 16 | static_cast<uint32_t>(y * 15 + 3) << 8 |
           static_cast<uint32_t>((x * y * 7) % 256);
}

uint32_t background(int x, int y) {
    // Neighbouring pixels differ by 4 in red or 5 in green, more than the comparison tolerates.
    // The largest values, 252 and 235, still fit a byte.
    return static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 5) << 8 | static_cast<uint32_t>(200 - x);
}

// Owns the SDL surface and frees it on destruction, hence no copying: two owners would free it
// twice. The pointer may be null after a failed creation, which SDL_FreeSurface accepts, but row()
// needs a real surface.
struct Surface {
    explicit Surface(SDL_Surface* s) : s(s) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // The pitch is in bytes and may include padding, so the row offset is added before the cast to
    // pixels.
    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch); }
    SDL_Surface* s;
};

// Takes only formats of four bytes a pixel, since each value from fill is stored as a whole
// uint32_t. Gives null if SDL cannot create the surface.
std::unique_ptr<Surface> filled(int w, int h, uint32_t format, uint32_t (*fill)(int, int)) {
    auto surface = std::make_unique<Surface>(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (!surface->s) return nullptr;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) surface->row(y)[x] = fill(x, y);
    }
    return surface;
}

struct Case {
    const char* name;
    SdlSoftBlit::Box from;
    SdlSoftBlit::Box to;
    bool flipX, flipY;
    // Each factor works as value / 255, so 255 changes nothing and an alpha of 0 leaves only
    // background.
    uint8_t r, g, b, alpha;
    SdlSoftBlit::Box clip;  // empty: the whole target
    bool hint;              // the opaque rectangle and each row's ink are passed on
    bool abgr = false;      // SDL's texture is ABGR8888, as for pictures read with alpha
};

// SDL's software renderer drawing the same copy onto the same background: what the blitter
// stands in for. A clip is applied afterwards, to the uncut copy: SDL cuts a scaled copy by
// rounding its source rectangle anew, which moves texels by up to a pixel, and the blitter
// keeps each texel where the uncut copy puts it.
std::vector<uint32_t> bySdl(SDL_Surface* picture, const Case& c) {
    auto target = filled(kTargetW, kTargetH, SDL_PIXELFORMAT_RGB888, background);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target->s);
    Surface abgr(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ABGR8888, 0));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, c.abgr ? abgr.s : picture);
    uint32_t format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    // The blend SDL uses depends on the texture's format, so a case means what its name says only
    // if SDL kept the format asked for.
    EXPECT_EQ(format, c.abgr ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.alpha);
    const SDL_Rect from{c.from.x, c.from.y, c.from.w, c.from.h};
    const SDL_Rect to{c.to.x, c.to.y, c.to.w, c.to.h};
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    // The angle is 0, so this call serves only for the flips, which SDL_RenderCopy cannot do.
    SDL_RenderCopyEx(renderer, texture, &from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // SDL may queue drawing commands, and the loop below reads the surface directly, so they have
    // to be carried out first.
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> out;
    for (int y = 0; y < kTargetH; ++y) {
        for (int x = 0; x < kTargetW; ++x) {
            const bool cut = c.clip.w > 0 && (x < c.clip.x || x >= c.clip.x + c.clip.w || y < c.clip.y ||
                                              y >= c.clip.y + c.clip.h);
            out.push_back(cut ? background(x, y) : target->row(y)[x]);
        }
    }
    // The texture goes first, because destroying the renderer also frees its textures. The target
    // surface must outlive both.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return out;
}

// Gives the largest difference in one channel, not the sum: 0x102030 against 0x122131 is 2. The
// top byte is left out, as it carries no colour in the target format. The casts to int keep a
// negative difference from wrapping round.
int channelGap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int shift : {0, 8, 16})
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return gap;
}

TEST(SdlSoftBlitTest, CopiesLookAsSdlDrawsThem) {
    // SDL picks its unscaled blend by what the processor offers; its quicker formulas round up to
    // two levels from one another. A wrong texel or place is far more than that.
    const int kLevels = 2;
    const SdlSoftBlit::Box whole{0, 0, kPictureW, kPictureH};
    const SdlSoftBlit::Box none{};
    // The sizes mostly give uneven ratios, so a rounding slip moves a texel: 20 columns over 37
    // pixels means some are drawn twice and others once. With a left edge at -7, the first 7 of
    // those 37 columns are dropped and drawing starts partway into the picture.
    const Case cases[] = {
        {"own size", whole, {5, 4, 20, 16}, false, false, 255, 255, 255, 255, none, false},
        {"own size, opaque part copied", whole, {5, 4, 20, 16}, false, false, 255, 255, 255, 255, none, true},
        {"scaled up", whole, {3, 2, 37, 29}, false, false, 255, 255, 255, 255, none, true},
        {"scaled down, part of the picture", {2, 1, 17, 14}, {10, 10, 11, 9}, false, false, 255, 255, 255, 255,
         none, true},
        {"squeezed one way, stretched the other", whole, {7, 5, 13, 31}, false, false, 255, 255, 255, 255, none,
         true},
        {"mirrored", whole, {3, 2, 37, 29}, true, false, 255, 255, 255, 255, none, true},
        {"mirrored at its own size", whole, {5, 4, 20, 16}, true, false, 255, 255, 255, 255, none, true},
        {"upside down and mirrored", whole, {6, 9, 15, 23}, true, true, 255, 255, 255, 255, none, false},
        {"past the left and top edges", whole, {-7, -5, 37, 29}, false, false, 255, 255, 255, 255, none, true},
        {"past the right and bottom edges", whole, {40, 30, 37, 29}, false, false, 255, 255, 255, 255, none,
         true},
        {"cut by a clip, scaled", whole, {3, 2, 37, 29}, false, false, 255, 255, 255, 255, {10, 8, 20, 15}, true},
        {"cut by a clip at each edge, mirrored", whole, {3, 2, 37, 29}, true, false, 255, 255, 255, 255,
         {0, 0, 30, 20}, true},
        {"cut by a clip, own size", whole, {5, 4, 20, 16}, false, false, 255, 255, 255, 255, {9, 6, 10, 9}, true},
        {"colour modulated", whole, {3, 2, 37, 29}, false, false, 200, 100, 30, 255, none, true},
        {"faded", whole, {5, 4, 20, 16}, false, false, 255, 255, 255, 128, none, true},
        {"faded and tinted, scaled down", whole, {10, 10, 11, 9}, false, false, 90, 255, 180, 77, none, true},
        {"mirrored, tinted and faded, past the left edge", whole, {-9, 12, 37, 29}, true, false, 255, 60, 120, 150,
         none, true},
        {"own size, from RGBA", whole, {5, 4, 20, 16}, false, false, 255, 255, 255, 255, none, true, true},
        {"mirrored, from RGBA", whole, {3, 2, 37, 29}, true, false, 255, 255, 255, 255, none, true, true},
        {"mirrored at its own size, from RGBA", whole, {5, 4, 20, 16}, true, false, 255, 255, 255, 255, none,
         true, true},
        {"mirrored part at its own size, from RGBA", {1, 1, 19, 15}, {5, 4, 19, 15}, true, false, 255, 255, 255,
         255, none, true, true},
        {"past the left edge, from RGBA", whole, {-7, 5, 37, 29}, false, false, 255, 255, 255, 255, none, true,
         true},
        {"scaled, from RGBA", whole, {3, 2, 37, 29}, false, false, 255, 255, 255, 255, none, true, true},
        {"faded, from RGBA", whole, {5, 4, 20, 16}, false, false, 255, 255, 255, 100, none, true, true},
        {"faded to nothing", whole, {5, 4, 20, 16}, false, false, 255, 255, 255, 0, none, false},
    };
    auto picture = filled(kPictureW, kPictureH, SDL_PIXELFORMAT_ARGB8888, texel);
    ASSERT_TRUE(picture && picture->s);
    // One half-open span per picture row, from the first texel that isn't transparent to just past
    // the last. The pitch is divided by 4 because the blitter counts in texels, not bytes.
    const std::vector<SdlSoftBlit::Span> ink =
        SdlSoftBlit::inkOf({picture->row(0), picture->s->pitch / 4, kPictureW, kPictureH});
    EXPECT_EQ(ink[0].begin, ink[0].end);  // a transparent row
    EXPECT_EQ(ink[3].begin, 3);
    // In row 3 the margin clears column 19, and column 18 gets (18 * 5 + 3 * 3) % 9 = 0, which
    // picks alpha 0. Column 17 picks 128, so the span ends at 18.
    EXPECT_EQ(ink[3].end, kPictureW - 2);  // its last two texels are transparent
    // One blitter draws all the cases in turn, so anything it keeps from one copy must not show in
    // the next.
    SdlSoftBlit blit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> expected = bySdl(picture->s, c);
        auto target = filled(kTargetW, kTargetH, SDL_PIXELFORMAT_RGB888, background);
        SdlSoftBlit::Paint paint;
        paint.r = c.r;
        paint.g = c.g;
        paint.b = c.b;
        paint.alpha = c.alpha;
        paint.flipX = c.flipX;
        paint.flipY = c.flipY;
        // In picture coordinates, even when only part of the picture is copied. It is a promise
        // that these texels have alpha 255, which texel() keeps; without the hint the result must
        // be the same.
        if (c.hint) paint.opaque = kCore;
        // The texels handed over stay ARGB; this only selects the blend that matches SDL's for an
        // ABGR texture.
        if (c.abgr) paint.ownSize = SdlSoftBlit::OwnSizeBlend::FROM_ABGR;
        const SdlSoftBlit::Box clip = c.clip.w > 0 ? c.clip : SdlSoftBlit::Box{0, 0, kTargetW, kTargetH};
        SdlSoftBlit::Picture texels{picture->row(0), picture->s->pitch / 4, kPictureW, kPictureH};
        // The spans are borrowed, so ink has to live until the copy is done.
        if (c.hint) texels.ink = ink.data();
        blit.copy(texels, c.from,
                  {target->row(0), target->s->pitch / 4, kTargetW, kTargetH}, c.to, clip, paint);
        int worst = 0;
        std::string first;
        for (int y = 0; y < kTargetH; ++y) {
            for (int x = 0; x < kTargetW; ++x) {
                const int gap = channelGap(target->row(y)[x], expected[static_cast<size_t>(y) * kTargetW + x]);
                worst = std::max(worst, gap);
                // Only the first pixel over the limit is kept, in row order, to give a failure a
                // place to start looking.
                if (gap > kLevels && first.empty()) first = std::to_string(x) + "," + std::to_string(y);
            }
        }
        EXPECT_LE(worst, kLevels) << "first at " << first;
    }
}

}  // namespace
