// Coins, diamonds, gacha capsules, the capsule machine and the shop's product pictures.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "Random.h"
#include "art/Drawing.h"
#include "art/Emblems.h"

namespace artgen {

namespace {

// A toy capsule: an upright pill whose clear upper shell shows a star prize and whose lower
// shell carries the rarity colour.
void capsuleBall(Canvas& c, float cx, float cy, float r, const Color& top, bool rainbow) {
    const float line = std::max(1.0f, r * 0.07f), hw = r * 0.78f;
    // Half the width as corner radius gives fully round ends. The pill is 2 r high but only 1.56 r
    // wide, so callers should take r as its half-height.
    const Shape pill = roundRect(cx - hw, cy - r, hw * 2, r * 2, hw);
    // The two halves are the same pill cut by rectangles that meet at cy, so their outer curves
    // line up exactly.
    const Shape upper = intersect(pill, roundRect(cx - r, cy - r, 2 * r, r, 0));
    const Shape lower = intersect(pill, roundRect(cx - r, cy, 2 * r, r, 0));
    // The outline is just a larger dark pill, so it has to come first; the shells then cover all
    // but its rim.
    fill(c, grown(pill, line), Color::rgb(0x2a2233));
    fill(c, upper, Paint::vertical(Color::rgb(0xf4fbff), Color::rgb(0xc8e4f4), cy - r, cy));
    fill(c, star(cx, cy - r * 0.3f, r * 0.34f, r * 0.15f, 5),
         rainbow ? Color::rgb(0xf07aff) : top.lighter(0.2f));
    if (rainbow) {
        for (int i = 0; i < 5; ++i) {
            // Five strips, each r / 5 high and one pixel more, so that neighbours overlap and no
            // line shows between them. The hue goes from 280 to 440 in steps of 40, and the
            // intersection trims the strips to the shell's curve.
            fill(c, intersect(lower, roundRect(cx - r, cy + i * r / 5, 2 * r, r / 5 + 1, 0)),
                 Color::hsv(280 + i * 40.0f, 0.6f, 1));
        }
    } else {
        fill(c, lower, Paint::vertical(top.lighter(0.2f), top.darker(0.2f), cy, cy + r));
    }
    // The dark band covers the line where the shells meet and is as thick as two outlines.
    fill(c, roundRect(cx - hw, cy - line, hw * 2, line * 2, line), Color::rgb(0x2a2233));
    fill(c, intersect(pill, roundRect(cx - hw * 0.62f, cy - r * 0.85f, hw * 0.3f, r * 1.5f, hw * 0.15f)),
         Color{1, 1, 1, 0.45f});
}

// Gives the capsule its colour and always sets *rainbow, so the pointer must be valid. A mini
// capsule is graded by its number: 2 is gold and 3 is rainbow.
Color capsuleTop(const ArtRequest& r, bool* rainbow) {
    const bool mini = r.has("mini");
    *rainbow = r.has("_ur") || (mini && r.number(0) == 3);
    // A rainbow capsule may still return blue here. capsuleBall() ignores the colour in that case,
    // but drawCapsule() uses it for the glow.
    if (r.has("ssr") || (mini && r.number(0) == 2)) return Color::rgb(0xf2bf2c);
    return Color::rgb(0x3f86e8);
}

// A wooden chest with gold bands, centred on (cx, cy), `size` wide; optionally brimming with coins.
void chest(Canvas& c, float cx, float cy, float size, bool coins) {
    const Color wood = Color::rgb(0xa0662e), gold = Color::rgb(0xf2c23a);
    const float w = size, h = size * 0.6f, x = cx - w / 2, y = cy - h / 2;
    // Coins go first and are centred just above the chest's upper edge, so the box painted
    // afterwards hides their lower parts and they seem to lie inside.
    if (coins) {
        for (int i = 0; i < 3; ++i)
            drawCoinShape(c, x + w * (0.27f + i * 0.23f), y - size * 0.02f, size * 0.16f);
    }
    fillOutlined(c, roundRect(x, y, w, h, size * 0.07f),
                 Paint::vertical(wood.lighter(0.2f), wood.darker(0.15f), y, y + h), outlineFor(wood),
                 std::max(1.0f, size * 0.035f));
    fill(c, roundRect(x, y + h * 0.28f, w, h * 0.12f, 0), gold);
    // Each band is 0.06 w wide, so starts of 0.12 and 0.82 leave the same 0.12 w margin on both
    // sides.
    for (float bx : {0.12f, 0.82f}) fill(c, roundRect(x + w * bx, y, w * 0.06f, h, 0), gold.darker(0.1f));
    fill(c, roundRect(cx - w * 0.07f, y + h * 0.2f, w * 0.14f, h * 0.3f, size * 0.02f), gold.lighter(0.2f));
}

}  // namespace

void drawChest(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    (void)r;
    // The shadow precedes the chest. On a square canvas the chest's bottom is at 0.82 of the
    // height and the shadow's centre at 0.86, so its lower part stays visible.
    dropShadow(c, w * 0.5f, h * 0.86f, s * 0.4f, s * 0.07f);
    chest(c, w * 0.5f, h * 0.58f, s * 0.8f, false);
}

// Draws the machine's handle by itself, in the same two colours drawGachaMachine() uses for its
// built-in one. The bar crosses the round knob and the dark hub goes on last to cover the
// crossing, so the order is fixed.
void drawLever(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    (void)r;
    const Color line = Color::rgb(0x2a2233), knob = Color::rgb(0xf6c533);
    const float lw = std::max(1.5f, s * 0.03f);
    fillOutlined(c, circle(w * 0.5f, h * 0.5f, s * 0.3f),
                 Paint::vertical(knob.lighter(0.3f), knob.darker(0.15f), 0, h), line, lw);
    fillOutlined(c, roundRect(w * 0.44f, h * 0.08f, w * 0.12f, h * 0.84f, s * 0.06f),
                 Paint::solid(Color::rgb(0xfff2b0)), line, lw);
    fill(c, circle(w * 0.5f, h * 0.5f, s * 0.07f), line);
}

void drawCoinShape(Canvas& c, float cx, float cy, float r) {
    const Color gold = Color::rgb(0xf5c332);
    const float line = std::max(1.0f, r * 0.08f);
    // A darker disc set 0.08 r lower shows under the face as the coin's thickness. The coin
    // therefore reaches farther down than up, about 1.16 r against 1.08 r for larger sizes.
    fill(c, circle(cx, cy + r * 0.08f, r + line), Color::rgb(0x8a5a10));
    const Shape face = circle(cx, cy, r);
    fillOutlined(c, face, Paint::vertical(gold.lighter(0.35f), gold.darker(0.1f), cy - r, cy + r),
                 Color::rgb(0x8a5a10), line);
    fill(c, ring(cx, cy, r * 0.72f, r * 0.1f), gold.darker(0.2f));
    fill(c, roundRect(cx - r * 0.12f, cy - r * 0.42f, r * 0.24f, r * 0.84f, r * 0.1f), gold.darker(0.25f));
    gloss(c, face, 0.45f);
}

void drawGemShape(Canvas& c, float cx, float cy, float r, const Color& col) {
    // Maps gem units to the canvas: (0, 0) is the centre and 1 is r. The gem spans 1 to either
    // side, 0.85 up and 1 down, so it scales from r alone.
    const auto P = [&](float u, float v) { return Vec{cx + u * r, cy + v * r}; };
    const Shape gem = polygon({P(-1, -0.3f), P(-0.55f, -0.85f), P(0.55f, -0.85f), P(1, -0.3f), P(0, 1)});
    fill(c, grown(gem, std::max(1.0f, r * 0.08f)), outlineFor(col));
    fill(c, gem, Paint::vertical(col.lighter(0.45f), col.darker(0.1f), cy - r, cy + r));
    // The edge runs out to the right corner and straight back to 0.5, which encloses no area
    // there. The shade thus covers the lower gem up to that point and leaves the right-hand facet
    // bright.
    fill(c, polygon({P(-1, -0.3f), P(1, -0.3f), P(0.5f, -0.3f), P(0, 1)}), col.darker(0.15f).withAlpha(0.6f));
    fill(c, polygon({P(-0.55f, -0.85f), P(-0.1f, -0.85f), P(-0.35f, -0.3f), P(-1, -0.3f)}),
         Color{1, 1, 1, 0.5f});
    fill(c, star(cx + r * 0.45f, cy - r * 0.6f, r * 0.28f, r * 0.07f, 4), Color{1, 1, 1, 0.9f});
}

void drawCoin(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    if (r.has("pile") || r.has("bag") || r.has("many")) {
        // The middle coin sits higher, at 0.48 h against 0.62 h, and each coin overlaps the one to
        // its left.
        for (int i = 0; i < 3; ++i)
            drawCoinShape(c, w * (0.3f + i * 0.2f), h * (0.62f - (i % 2) * 0.14f), s * 0.26f);
        return;
    }
    // Centred a little above the middle to make room for the lower rim: on a large square canvas
    // the coin spans from about 0.02 to 0.96 of the height.
    drawCoinShape(c, w * 0.5f, h * 0.47f, s * 0.42f);
}

void drawDiamond(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    (void)r;
    drawGemShape(c, w * 0.5f, h * 0.5f, s * 0.42f, Color::rgb(0x4fc8f0));
}

void drawCapsule(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    bool rainbow = false;
    const Color top = capsuleTop(r, &rainbow);
    // The glow belongs to the high rarities and is painted before the capsule, which then covers
    // its centre.
    if (rainbow || r.has("ssr")) {
        fill(
            c, circle(w * 0.5f, h * 0.5f, s * 0.5f),
            Paint::radial(top.lighter(0.5f).withAlpha(0.6f), top.withAlpha(0), w * 0.5f, h * 0.5f, s * 0.5f));
    }
    capsuleBall(c, w * 0.5f, h * 0.5f, s * 0.4f, top, rainbow);
}

void drawGachaMachine(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    // The machine is laid out on a grid 100 units wide and 150 high, and u is the largest unit
    // that fits both ways. On a 200 by 300 canvas u is 2, top is 10 and Y(70) is 150.
    const float u = std::min(w / 100.0f, h / 150.0f);
    const float cx = w * 0.5f, top = (h - 140 * u) * 0.5f;
    // X counts from the vertical centre line, so left is negative, while Y counts down from the
    // top of the 140-unit-high machine.
    auto X = [&](float v) { return cx + v * u; };
    auto Y = [&](float v) { return top + v * u; };
    const Color red = Color::rgb(0xe8493f), line = Color::rgb(0x2a2233);
    const float lw = std::max(2.0f, u * 1.2f);
    // base and body
    fillOutlined(c, roundRect(X(-40), Y(70), u * 80, u * 66, u * 8),
                 Paint::vertical(red.lighter(0.2f), red.darker(0.25f), Y(70), Y(136)), line, lw);
    fill(c, roundRect(X(-36), Y(74), u * 72, u * 6, u * 3), Color{1, 1, 1, 0.3f});
    // the globe with capsules inside
    const Shape globe = circle(X(0), Y(40), u * 38);
    fill(c, grown(globe, lw), line);
    fill(c, globe, Paint::radial(Color::rgb(0xeaf6ff), Color::rgb(0xa8d4f0), X(-10), Y(26), u * 44));
    Rng rng(r.seed);
    static const uint32_t kTops[] = {0x3f86e8, 0xe8493f, 0x43b35e, 0xf6c533, 0x9150d6, 0xf07aa8};
    for (int i = 0; i < 16; ++i) {
        // Capsules are stacked in rows of five, 12 units apart and starting at 58, each raised by
        // up to 6 units at random. The sixteenth begins a fourth row.
        const float px = rng.range(-26, 26), py = 58 - (i / 5) * 12 - rng.range(0, 6);
        // Capsules are 8 units in radius and the globe 38, so a centre more than 30 from the
        // globe's centre could poke through the glass. Both random numbers are already drawn by
        // then, so a skipped capsule does not move the later ones.
        if (std::hypot(px, py - 40) > 30) continue;
        capsuleBall(c, X(px), Y(py), u * 8, Color::rgb(kTops[i % 6]), false);
    }
    // Painted after the capsules so that the glare lies on the glass in front of them, and trimmed
    // to the globe.
    fill(c, intersect(globe, ellipse(X(-14), Y(22), u * 14, u * 9)), Color{1, 1, 1, 0.55f});
    // the lever (a part of its own when the machine is drawn as parts) and the chute
    if (!r.has("_body")) {
        // Left out for a name with _body, so that a separately drawn lever can be laid over the
        // machine without a second one showing beneath.
        fillOutlined(c, circle(X(22), Y(98), u * 11), Paint::solid(Color::rgb(0xf6c533)), line, lw);
        fillOutlined(c, roundRect(X(19), Y(84), u * 6, u * 28, u * 3), Paint::solid(Color::rgb(0xfff2b0)),
                     line, lw);
    }
    fillOutlined(c, roundRect(X(-28), Y(112), u * 26, u * 18, u * 5), Paint::solid(Color::rgb(0x2a2f40)),
                 line, lw);
    fill(c, roundRect(X(-24), Y(94), u * 18, u * 10, u * 3), Color::rgb(0xfff2b0));
    drawEmblem(c, Emblem::Star, X(-15), Y(99), u * 8, Color::rgb(0xe8493f));
}

void drawShopProduct(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    const int type = r.number(0, 1);
    fill(c, circle(w * 0.5f, h * 0.5f, s * 0.48f),
         Paint::radial(Color::rgb(0xfff6c8, 0.9f), Color::rgb(0xfff6c8, 0), w * 0.5f, h * 0.5f, s * 0.48f));
    // The remainder picks the picture and the full number varies it: 1, 5 and 9 are diamonds, 2
    // and 6 gifts, 3 and 7 chests, and multiples of four fall to the potion.
    switch (type % 4) {
        case 1: {  // a pile of diamonds, bigger for later products
            // Only types 1, 5, 9, 13 and so on get here, which gives 1, 3 and 5 gems and then 6,
            // where the cap holds.
            const int count = std::min(6, 1 + type / 2);
            for (int i = 0; i < count; ++i) {
                const float a = i * 2.4f;
                // Multiplying by (i > 0) keeps the first, larger gem in the middle; the others
                // circle it in steps of 2.4 radians, which spreads them out, and overlap it
                // because they come later.
                drawGemShape(c, w * 0.5f + std::cos(a) * s * 0.16f * (i > 0),
                             h * 0.55f + std::sin(a) * s * 0.1f * (i > 0), s * (i == 0 ? 0.26f : 0.17f),
                             Color::rgb(0x4fc8f0).hueShifted(i * 12.0f));
            }
            break;
        }
        case 2: {  // a gift box
            const Color box = Color::rgb(0xe8493f);
            fillOutlined(c, roundRect(w * 0.22f, h * 0.38f, w * 0.56f, h * 0.44f, s * 0.04f),
                         Paint::vertical(box.lighter(0.2f), box.darker(0.1f), h * 0.38f, h * 0.82f),
                         outlineFor(box), s * 0.02f);
            fill(c, roundRect(w * 0.46f, h * 0.38f, w * 0.08f, h * 0.44f, 0), Color::rgb(0xf6c533));
            // The lid is wider than the box and overlaps its top edge by 0.04 h, so it must follow
            // the box and the upright band.
            fill(c, roundRect(w * 0.2f, h * 0.32f, w * 0.6f, h * 0.1f, s * 0.02f), Color::rgb(0xf6c533));
            drawEmblem(c, Emblem::Heart, w * 0.5f, h * 0.26f, s * 0.22f, Color::rgb(0xf6c533));
            break;
        }
        case 3:
            chest(c, w * 0.5f, h * 0.62f, s * 0.6f, true);
            break;
        default:
            // Multiplying the hue shift by the type separates products that share this picture:
            // 100 degrees for type 4, 200 for type 8.
            drawEmblem(c, Emblem::Potion, w * 0.5f, h * 0.52f, s * 0.7f,
                       Color::rgb(0xf07aa8).hueShifted(type * 25.0f));
    }
}

}  // namespace artgen
