// Skill effects, glows, hit sparks, the grave marker and the fallback for unknown names.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "Random.h"
#include "art/Drawing.h"
#include "art/Emblems.h"

namespace artgen {

// Seeded by the request's number, which therefore settles the colour and the rays. The glow goes
// first, the rays next, and the white star last to cover the point where the rays meet.
void drawEffect(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    Rng rng(static_cast<uint32_t>(r.number(0, 0) * 613 + 5));
    const Color col = Color::hsv(rng.range(0, 360), 0.6f, 1);
    const float cx = w * 0.5f, cy = h * 0.5f;
    // The gradient reaches zero alpha at the disc's own radius, so no hard rim shows.
    fill(c, circle(cx, cy, s * 0.48f),
         Paint::radial(col.lighter(0.6f).withAlpha(0.8f), col.withAlpha(0), cx, cy, s * 0.48f));
    const int rays = 6 + rng.below(6);
    for (int i = 0; i < rays; ++i) {
        // Rays are spaced evenly, then nudged by up to 0.2 radians. Even 11 rays are 0.57 apart,
        // so neighbours cannot swap places. The longest, 0.48 s plus the 0.02 s cap, just reaches
        // half the shorter side.
        const float ang = i * 6.2832f / rays + rng.range(-0.2f, 0.2f), len = s * rng.range(0.3f, 0.48f);
        fill(c, capsule(cx, cy, cx + std::cos(ang) * len, cy + std::sin(ang) * len, s * 0.02f),
             col.lighter(0.4f).withAlpha(0.8f));
    }
    fill(c, star(cx, cy, s * 0.22f, s * 0.08f, 4 + rng.below(4), rng.range(0, 45)), Color{1, 1, 1, 0.95f});
}

void drawGlow(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    Color col = Color::rgb(0xfff2b0);
    colorFromWords(r.stem, &col);
    // These pictures cover the whole canvas in black and return before any coloured glow or rays
    // are added.
    if (r.has("fade") || r.has("black")) {
        c.fillAll(Color{0, 0, 0, 1});
        fill(c, circle(w * 0.5f, h * 0.5f, s * 0.5f),
             Paint::radial(Color{0.1f, 0.1f, 0.15f, 1}, Color{0, 0, 0, 0}, w * 0.5f, h * 0.5f, s * 0.5f));
        return;
    }
    fill(c, circle(w * 0.5f, h * 0.5f, s * 0.5f),
         Paint::radial(col.withAlpha(0.95f), col.withAlpha(0), w * 0.5f, h * 0.5f, s * 0.5f));
    // Twelve wedges 30 degrees apart, each 0.16 radians or about 9 degrees wide, leave gaps of
    // about 21. Their paint fades out at the same radius as the glow, which hides the wedges'
    // straight outer ends.
    for (int i = 0; i < 12; ++i) {
        const float ang = i * 0.5236f;
        fill(c,
             polygon({Vec{w * 0.5f, h * 0.5f},
                      Vec{w * 0.5f + std::cos(ang) * s * 0.5f, h * 0.5f + std::sin(ang) * s * 0.5f},
                      Vec{w * 0.5f + std::cos(ang + 0.16f) * s * 0.5f,
                          h * 0.5f + std::sin(ang + 0.16f) * s * 0.5f}}),
             Paint::radial(col.withAlpha(0.4f), col.withAlpha(0), w * 0.5f, h * 0.5f, s * 0.5f));
    }
}

void drawSpark(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    if (r.has("tap") || r.has("ring")) {  // a ring that the animation scales up and fades
        fill(c, ring(w * 0.5f, h * 0.5f, s * 0.38f, s * 0.1f), Color{1, 1, 1, 0.95f});
        fill(c, ring(w * 0.5f, h * 0.5f, s * 0.38f, s * 0.18f), Color::rgb(0x9fe0ff, 0.35f));
        return;
    }
    fill(c, star(w * 0.5f, h * 0.5f, s * 0.48f, s * 0.16f, 8, 10), Color::rgb(0xffe060, 0.9f));
    fill(c, star(w * 0.5f, h * 0.5f, s * 0.3f, s * 0.1f, 8, 32), Color{1, 1, 1, 1});
}

void drawSmoke(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    Rng rng(r.seed);
    for (int i = 0; i < 9; ++i) {
        // The first puff sits in the middle and draws no distance from rng; the other eight follow
        // in 40-degree steps from 40 to 320, squashed to 0.7 vertically. With distances up to 0.26
        // s and radii up to 0.18 s, the cloud stays inside the canvas width.
        const float ang = i * 0.698f, d = s * (i == 0 ? 0 : rng.range(0.14f, 0.26f));
        const float x = w * 0.5f + std::cos(ang) * d, y = h * 0.55f + std::sin(ang) * d * 0.7f,
                    rr = s * rng.range(0.12f, 0.18f);
        fill(c, circle(x, y, rr),
             Paint::radial(Color::rgb(0xf4f4f8, 0.95f), Color::rgb(0xb8bccb, 0.85f), x - rr * 0.3f,
                           y - rr * 0.4f, rr * 1.3f));
    }
}

void drawGrave(Canvas& c, const ArtRequest& r) {
    const Space s = Space::of(c, 0.06f);
    (void)r;
    const Color stone = Color::rgb(0x9aa0aa);
    dropShadow(c, s.x(0), s.y(92), s.d(34), s.d(6));
    fill(c, ellipse(s.x(0), s.y(88), s.d(34), s.d(8)), Color::rgb(0x6a5030));
    // The circle's diameter equals the block's width of 48 and its centre lies on the block's top
    // edge, so the union is a slab with a round top. The gradient runs from 14, the circle's top,
    // to 88, the block's foot.
    const Shape slab =
        unite(circle(s.x(0), s.y(38), s.d(24)), roundRect(s.x(-24), s.y(38), s.d(48), s.d(50), s.d(3)));
    fillOutlined(c, slab, Paint::vertical(stone.lighter(0.2f), stone.darker(0.2f), s.y(14), s.y(88)),
                 outlineFor(stone), s.d(2.5f));
    fill(c, roundRect(s.x(-3), s.y(30), s.d(6), s.d(30), s.d(2)), stone.darker(0.35f));
    fill(c, roundRect(s.x(-11), s.y(38), s.d(22), s.d(6), s.d(2)), stone.darker(0.35f));
}

void drawGeneric(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    const Color col = Color::hsv(static_cast<float>(r.seed % 360), 0.5f, 0.9f);
    const Color shown = r.state == ButtonState::Disabled ? col.greyed() : col;
    const Shape tile = roundRect(s * 0.05f, s * 0.05f, w - s * 0.1f, h - s * 0.1f, s * 0.18f);
    fillOutlined(c, tile, Paint::vertical(shown.lighter(0.3f), shown.darker(0.15f), 0, h), outlineFor(shown),
                 s * 0.04f);
    gloss(c, tile, 0.3f);
    Emblem e = emblemFor(r.stem);
    // emblemFor gives None when no table word occurs in the stem; the star keeps the tile from
    // staying blank.
    if (e == Emblem::None) e = Emblem::Star;
    drawEmblem(c, e, w * 0.5f, h * 0.5f, s * 0.6f, Color{1, 1, 1, 1});
}

}  // namespace artgen
