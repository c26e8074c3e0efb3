// Battle backgrounds by quest area, the quest list's area cards and the title logo.
#include <algorithm>
#include <cmath>

#include "Random.h"
#include "StrokeFont.h"
#include "art/Drawing.h"

namespace artgen {

namespace {

// Selects the branch of features() that decorates a scene. That switch has no default, so a new
// value draws nothing until it gets a case; Trees and Pines share one branch and differ in the
// shape tree() gives them.
enum class Feature { Trees, Pines, Waves, Dunes, Snow, Lava, Crystals, Castle, Arena, Islands, Void };

// One scene's look, with colours as 0xRRGGBB. The rows of kThemes fill these fields by position,
// so the order here and there must change together. Night picks stars and a moon over sun and
// clouds, and mid colours both the nearer hills and the tree leaves.
struct Theme {
    uint32_t skyTop, skyBottom, far, mid, groundTop, groundBottom;
    bool night;
    Feature feature;
};

// Areas in quest order: meadow, forest, shore, desert, snowfield, volcano, cave, castle,
// arena, sky islands and the void.
const Theme kThemes[] = {
    {0x5fb0f0, 0xcdeaff, 0x8fc7a0, 0x6cbf5c, 0x7acb58, 0x4f9a3a, false, Feature::Trees},
    {0x3f8f9a, 0xb8e0c8, 0x3f7a5a, 0x2f6a3e, 0x4a8a3a, 0x2e5a26, false, Feature::Pines},
    {0x4aa8f0, 0xe0f4ff, 0x5fb8d8, 0x3f9ad0, 0xf2dca0, 0xd9b870, false, Feature::Waves},
    {0xf0a050, 0xffe6a8, 0xe0b070, 0xd89a58, 0xf0cc80, 0xcf9a50, false, Feature::Dunes},
    {0x8ab4e0, 0xeaf4ff, 0xc8d8ec, 0xdfe8f4, 0xf4f8ff, 0xc8d8ea, false, Feature::Snow},
    {0x3a1420, 0xc04a2a, 0x5a2a2a, 0x40201e, 0x4a2a24, 0x24100e, true, Feature::Lava},
    {0x1a1830, 0x3a3460, 0x2c2848, 0x252240, 0x3a3454, 0x1e1a30, true, Feature::Crystals},
    {0x1c2250, 0x6a5aa0, 0x3a3a6a, 0x2c2c50, 0x4a4a5a, 0x2a2a36, true, Feature::Castle},
    {0xf0b060, 0xffe8c0, 0xc89a6a, 0xb0845a, 0xe8cc98, 0xc8a468, false, Feature::Arena},
    {0x7ac0ff, 0xfff0ff, 0xe0ecff, 0xffffff, 0x90d070, 0x6aaa50, false, Feature::Islands},
    {0x120820, 0x40206a, 0x2a1848, 0x1e1236, 0x2a1a40, 0x120a20, true, Feature::Void},
};

// Height of the hill line at x, with y growing downwards, so subtracting raises it. Three sines
// are summed, the k-th with k times the frequency and 1/k of the height, so the line strays from
// base by at most amp * (1 + 1/2 + 1/3), about 1.83 amp.
float ridge(float x, float w, float base, float amp, int bumps, float phase) {
    float y = base;
    for (int k = 1; k <= 3; ++k) y -= amp / k * std::sin((x / w) * bumps * k * 3.14159f + phase * k);
    return y;
}

// Rolling hills below a ridge line; the vertical distance to the ridge is a good enough edge
// distance for gentle slopes and far cheaper than a polygon of many points.
void hills(Canvas& c, Rng& rng, float base, float amp, int bumps, const Color& col) {
    const float w = c.width(), h = c.height();
    const float phase = rng.range(0, 6.28f);
    // The distance is negative below the ridge, which is the inside of the shape, and positive in
    // the sky. The upper bound of base - 2 * amp leaves room for the highest peak ridge() can
    // reach, 1.83 amp; a tighter bound could cut peaks flat.
    Shape land{[=](float x, float y) { return ridge(x, w, base, amp, bumps, phase) - y; }, 0, base - amp * 2,
               w, h};
    fill(c, land, Paint::vertical(col.lighter(0.12f), col.darker(0.12f), base - amp, base + amp * 2));
}

// Draws a tree standing on (x, y), the foot of its trunk, and growing upwards. Its height follows
// s: a round crown tops out near 1.17 s, a pine near 1.45 s.
void tree(Canvas& c, float x, float y, float s, const Color& leaf, bool pine) {
    fill(c, roundRect(x - s * 0.08f, y - s * 0.5f, s * 0.16f, s * 0.5f, s * 0.04f), Color::rgb(0x6a4426));
    if (pine) {
        for (int i = 0; i < 3; ++i) {
            // Tiers sit at 0.35, 0.65 and 0.95 s above the foot and narrow from 0.5 to 0.26 s
            // half-width. Each is 0.5 s tall but they are only 0.3 s apart, so they overlap and
            // leave no gap between them.
            const float ty = y - s * (0.35f + i * 0.3f), half = s * (0.5f - i * 0.12f);
            fill(c, polygon({Vec{x - half, ty}, Vec{x, ty - s * 0.5f}, Vec{x + half, ty}}),
                 leaf.darker(i * 0.05f));
        }
        return;
    }
    fill(c, circle(x, y - s * 0.75f, s * 0.42f), leaf.darker(0.1f));
    fill(c, circle(x - s * 0.12f, y - s * 0.85f, s * 0.28f), leaf.lighter(0.12f));
}

// Adds the theme's own details over the finished sky, hills and ground. It carries on with the
// generator landscape() has been using, so what lands where depends on the draws made before it.
void features(Canvas& c, const Theme& t, Rng& rng, float horizon) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    switch (t.feature) {
        case Feature::Trees:
        case Feature::Pines: {
            std::vector<Vec> spots;
            for (int i = 0; i < 9; ++i)
                spots.push_back({rng.range(0, w), horizon + rng.range(0.02f, 0.35f) * (h - horizon)});
            // far trees first, so nearer ones overlap them
            std::sort(spots.begin(), spots.end(), [](const Vec& a, const Vec& b) { return a.y < b.y; });
            // The factor v.y / h + 0.3 makes trees lower in the picture larger, as if nearer. With
            // the horizon at 0.56 h it runs from about 0.87 for the farthest spot to 1.01 for the
            // nearest.
            for (const Vec& v : spots) {
                tree(c, v.x, v.y, s * rng.range(0.12f, 0.22f) * (v.y / h + 0.3f),
                     Color::rgb(t.mid).lighter(0.1f), t.feature == Feature::Pines);
            }
            break;
        }
        case Feature::Waves:
            for (int i = 0; i < 6; ++i) {
                // The six rows run from 0.04 h above the horizon to 0.02 h below it, so the foam
                // covers the strip where the mid-coloured hills meet the ground.
                const float y = horizon - h * 0.04f + i * h * 0.012f;
                // A new gap is drawn after each crest, which keeps the rows irregular. The gap is
                // at least 60 pixels, so the loop ends, and as it does not scale with the canvas,
                // wider pictures get more crests.
                for (float x = rng.range(0, 60); x < w; x += rng.range(60, 140)) {
                    fill(c, capsule(x, y, x + s * 0.06f, y, s * 0.004f + 1), Color{1, 1, 1, 0.6f});
                }
            }
            break;
        case Feature::Dunes:
            for (int i = 0; i < 3; ++i) {
                const float x = rng.range(w * 0.1f, w * 0.9f),
                            y = horizon + rng.range(0.1f, 0.4f) * (h - horizon);
                const Color cactus = Color::rgb(0x4f9a4a);
                fill(c, capsule(x, y, x, y - s * 0.12f, s * 0.018f), cactus);
                // The side arm stands apart from the trunk; the capsule after it is the short
                // elbow that joins the two.
                fill(c, capsule(x - s * 0.04f, y - s * 0.07f, x - s * 0.04f, y - s * 0.1f, s * 0.012f),
                     cactus);
                fill(c, capsule(x - s * 0.04f, y - s * 0.07f, x, y - s * 0.06f, s * 0.012f), cactus);
            }
            break;
        case Feature::Snow:
            for (int i = 0; i < 80; ++i)
                fill(c, circle(rng.range(0, w), rng.range(0, h), rng.range(1.5f, 4)), Color{1, 1, 1, 0.8f});
            break;
        case Feature::Lava:
            for (int i = 0; i < 4; ++i) {
                // Pools lie at 18, 36, 54 and 72 percent of the ground's depth, so they are spread
                // from back to front while only their x and size are random.
                const float y = horizon + (i + 1) * (h - horizon) * 0.18f;
                const float x = rng.range(0, w), rx = rng.range(60, 160);
                // The gradient is round with radius rx while the pool is only 6 to 14 pixels high
                // either way, so the colour changes mainly along its length: yellow in the middle,
                // red at the left and right tips.
                fill(c, ellipse(x, y, rx, rng.range(6, 14)),
                     Paint::radial(Color::rgb(0xffd050), Color::rgb(0xe84a20), x, y, rx));
            }
            // Sparks stay between the top edge and the horizon, so they glow against the sky and
            // hills and not on the ground.
            for (int i = 0; i < 30; ++i)
                fill(c, circle(rng.range(0, w), rng.range(0, horizon), rng.range(1, 3)),
                     Color::rgb(0xffa040, 0.8f));
            break;
        case Feature::Crystals:
            for (int i = 0; i < 8; ++i) {
                const float x = rng.range(0, w), y = horizon + rng.range(0.05f, 0.4f) * (h - horizon),
                            hh = s * rng.range(0.06f, 0.14f);
                const Color col = Color::hsv(rng.range(180, 300), 0.5f, 1, 0.9f);
                fill(c, polygon({Vec{x - hh * 0.25f, y}, Vec{x, y - hh}, Vec{x + hh * 0.25f, y}}), col);
                // The halo goes over the crystal and has the same hue with alpha falling to 0 at
                // its rim, so it fades out without a visible edge.
                fill(c, circle(x, y - hh * 0.5f, hh * 0.6f),
                     Paint::radial(col.withAlpha(0.25f), col.withAlpha(0), x, y - hh * 0.5f, hh * 0.6f));
            }
            break;
        case Feature::Castle: {
            const Color stone = Color::rgb(0x22223a);
            // The foot sits 0.02 h below the horizon so that the walls overlap the ground and do
            // not appear to float on its edge.
            const float base = horizon + h * 0.02f, cx = w * 0.62f;
            fill(c, roundRect(cx - s * 0.2f, base - s * 0.22f, s * 0.4f, s * 0.22f, 0), stone);
            for (int i = -1; i <= 1; ++i) {
                // Outer towers are centred 0.16 s from the middle and are 0.04 s in half-width, so
                // their outer sides end at 0.2 s, flush with the ends of the wall. The middle
                // tower is the taller one.
                const float tx = cx + i * s * 0.16f, th = s * (i == 0 ? 0.36f : 0.28f);
                fill(c, roundRect(tx - s * 0.04f, base - th, s * 0.08f, th, 0), stone);
                fill(c,
                     polygon({Vec{tx - s * 0.055f, base - th}, Vec{tx, base - th - s * 0.08f},
                              Vec{tx + s * 0.055f, base - th}}),
                     stone);
                // The lit window must follow both the wall and the tower: on the side towers it
                // starts 0.196 s up, which is below the wall's top at 0.22 s.
                fill(c, roundRect(tx - s * 0.01f, base - th * 0.7f, s * 0.02f, s * 0.03f, s * 0.01f),
                     Color::rgb(0xffd070));
            }
            break;
        }
        case Feature::Arena: {
            const Color wall = Color::rgb(0xb0845a);
            fill(c, roundRect(0, horizon - h * 0.12f, w, h * 0.12f, 0), wall);
            for (float x = s * 0.02f; x < w; x += s * 0.09f) {
                // The corner radius is half the width, which turns each opening into a rounded
                // slot. Slots are 0.05 s wide on a 0.09 s step, leaving 0.04 s of wall between
                // them.
                fill(c, roundRect(x, horizon - h * 0.1f, s * 0.05f, h * 0.06f, s * 0.025f),
                     wall.darker(0.35f));
            }
            for (int i = 0; i < 6; ++i) {
                // Flags stand at the centres of six equal columns, the first at w / 12, and their
                // hues step by 60 degrees so that no two match.
                const float x = w * (i + 0.5f) / 6;
                fill(c,
                     polygon({Vec{x, horizon - h * 0.2f}, Vec{x + s * 0.06f, horizon - h * 0.18f},
                              Vec{x, horizon - h * 0.16f}}),
                     Color::hsv(i * 60.0f, 0.6f, 0.95f));
                // Drawn after the flag to cover its straight edge; the pole ends 0.12 h above the
                // horizon, exactly on top of the wall.
                fill(c, capsule(x, horizon - h * 0.2f, x, horizon - h * 0.12f, 1.5f), Color::rgb(0x5a3a20));
            }
            break;
        }
        case Feature::Islands:
            for (int i = 0; i < 4; ++i) {
                const float x = rng.range(0.1f, 0.9f) * w, y = rng.range(0.15f, 0.45f) * h,
                            r = s * rng.range(0.06f, 0.12f);
                // The rock is a triangle pointing down, and the grass ellipse painted next has the
                // same half-width r, so it hides the flat upper edge from tip to tip.
                fill(c, polygon({Vec{x - r, y}, Vec{x + r, y}, Vec{x, y + r * 1.2f}}), Color::rgb(0x9a7050));
                fill(c, ellipse(x, y, r, r * 0.25f), Color::rgb(0x7acb58));
            }
            break;
        case Feature::Void:
            for (int i = 0; i < 10; ++i) {
                const float x = rng.range(0, w), y = rng.range(0, h), r = s * rng.range(0.01f, 0.04f);
                // A wide halo of 3 r goes down first and the small bright core of 0.6 r on top of
                // it. Their y covers the full height, so orbs also hang in front of the ground.
                fill(c, circle(x, y, r * 3),
                     Paint::radial(Color::rgb(0xc080ff, 0.35f), Color::rgb(0xc080ff, 0), x, y, r * 3));
                fill(c, circle(x, y, r * 0.6f), Color::rgb(0xf0d8ff, 0.9f));
            }
            break;
    }
}

// Paints one area's scene from back to front: sky, stars or sun, hills, ground, then features.
// Each layer hides part of the one before, so the order of the calls matters.
void landscape(Canvas& c, int area, uint32_t seed) {
    // Areas count from 1, so area 1 takes row 0 and area 12 wraps round to row 0 again. Zero and
    // negative areas are turned into 0 first, because a negative value would become a huge
    // unsigned one in the modulo.
    const Theme& t = kThemes[(area > 0 ? area - 1 : 0) % (sizeof(kThemes) / sizeof(kThemes[0]))];
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    // A single generator feeds all layers in turn, so the same area, seed and canvas size repeat
    // the same picture. Adding or removing a draw changes the random details painted after it.
    Rng rng(seed);
    const float horizon = h * 0.56f;
    fill(c, roundRect(0, 0, w, h, 0),
         Paint::vertical(Color::rgb(t.skyTop), Color::rgb(t.skyBottom), 0, horizon));
    if (t.night) {
        for (int i = 0; i < 70; ++i) {
            fill(c, circle(rng.range(0, w), rng.range(0, horizon * 0.8f), rng.range(0.8f, 2.2f)),
                 Color{1, 1, 0.9f, rng.range(0.4f, 0.9f)});
        }
        fill(c, circle(w * 0.78f, h * 0.14f, s * 0.07f), Color::rgb(0xfff4d0, 0.9f));
    } else {
        // The halo fades to alpha 0 in its own colour, and the solid disc follows on top. Both use
        // the same centre and must move together.
        fill(c, circle(w * 0.8f, h * 0.13f, s * 0.2f),
             Paint::radial(Color::rgb(0xfffbe0, 0.8f), Color::rgb(0xfffbe0, 0), w * 0.8f, h * 0.13f,
                           s * 0.2f));
        fill(c, circle(w * 0.8f, h * 0.13f, s * 0.07f), Color::rgb(0xfff8d8));
        for (int i = 0; i < 4; ++i) {
            const float x = rng.range(0, w), y = rng.range(0.05f, 0.3f) * h, r = s * rng.range(0.04f, 0.07f);
            const Color cloud{1, 1, 1, 0.85f};
            // The three parts are joined into one shape before filling. The cloud is translucent,
            // so separate fills would show denser patches where the parts overlap.
            fill(c,
                 unite(unite(circle(x, y, r), circle(x + r * 1.1f, y + r * 0.2f, r * 0.8f)),
                       roundRect(x - r, y, r * 3, r * 0.9f, r * 0.45f)),
                 cloud);
        }
    }
    // The paler, higher range comes first and the nearer one over it. Dips of either range can
    // fall below the horizon, and the ground painted next covers them.
    hills(c, rng, horizon - h * 0.08f, h * 0.06f, 3, Color::rgb(t.far));
    hills(c, rng, horizon - h * 0.02f, h * 0.03f, 5, Color::rgb(t.mid));
    fill(c, roundRect(0, horizon, w, h - horizon, 0),
         Paint::vertical(Color::rgb(t.groundTop), Color::rgb(t.groundBottom), horizon, h));
    for (int i = 0; i < 10; ++i) {  // soft patches so the ground is not one flat sheet
        const float y = horizon + rng.range(0.08f, 0.95f) * (h - horizon), rx = s * rng.range(0.1f, 0.3f);
        // Takes the ground gradient's own colour at this depth, from groundTop at the horizon to
        // groundBottom at the lower edge, so the lighter or darker patch differs only slightly
        // from what surrounds it.
        const Color patch =
            Color::rgb(t.groundTop).mix(Color::rgb(t.groundBottom), (y - horizon) / (h - horizon));
        fill(c, ellipse(rng.range(0, w), y, rx, rx * 0.16f),
             (i % 2 ? patch.lighter(0.1f) : patch.darker(0.08f)).withAlpha(0.7f));
    }
    features(c, t, rng, horizon);
}

// The non-area backdrop (title and generic screens): a twilight sky of drifting marbles.
void marbleSky(Canvas& c, uint32_t seed) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    fill(c, roundRect(0, 0, w, h, 0), Paint::vertical(Color::rgb(0x2a2a72), Color::rgb(0xe890b8), 0, h));
    Rng rng(seed);
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 0.5236 radians, 30 degrees each, close a full circle. Every ray is 0.2
        // radians wide, so gaps remain between them, and a length of 1.5 h carries it far from the
        // centre.
        const float ang = i * 0.5236f;
        fill(c,
             polygon({Vec{w * 0.5f, h * 0.35f},
                      Vec{w * 0.5f + std::cos(ang) * h * 1.5f, h * 0.35f + std::sin(ang) * h * 1.5f},
                      Vec{w * 0.5f + std::cos(ang + 0.2f) * h * 1.5f,
                          h * 0.35f + std::sin(ang + 0.2f) * h * 1.5f}}),
             Color{1, 1, 1, 0.05f});
    }
    for (int i = 0; i < 22; ++i) {
        const float x = rng.range(0, w), y = rng.range(0, h), r = s * rng.range(0.015f, 0.06f);
        const Color col = Color::hsv(rng.range(0, 360), 0.45f, 1);
        fill(c, circle(x, y, r * 2.2f), Paint::radial(col.withAlpha(0.3f), col.withAlpha(0), x, y, r * 2.2f));
        const Shape ball = circle(x, y, r);
        // The bright centre is shifted up and to the left, which makes the disc look round. The
        // far edge is then about 1.42 r away, so a gradient radius of 1.4 r reaches its dark end
        // right at the rim.
        fill(c, ball,
             Paint::radial(col.lighter(0.6f), col.darker(0.2f), x - r * 0.3f, y - r * 0.3f, r * 1.4f));
        gloss(c, ball, 0.5f);
    }
    // Painted last, so marbles that landed low disappear behind the ridge.
    hills(c, rng, h * 0.86f, h * 0.03f, 3, Color::rgb(0x3a2a5a));
}

}  // namespace

void drawBackground(Canvas& c, const ArtRequest& r) {
    if (r.has("area") || r.has("quest") || r.has("battle") || r.has("arena")) {
        // The word arena without a number means area 9, the Arena row of kThemes; with a number,
        // that number decides.
        const int area = r.has("arena") && r.numbers.empty() ? 9 : r.number(0, 1);
        // The seed comes from the area and not from the request, so differently named pictures of
        // one area share their random layout. Area 2 gives 15445. drawQuestCell() uses the same
        // formula, and the two must stay in step.
        landscape(c, area, static_cast<uint32_t>(area * 7717 + 11));
        return;
    }
    marbleSky(c, r.seed);
}

void drawQuestCell(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    const int area = r.number(0, 1);
    landscape(c, area, static_cast<uint32_t>(area * 7717 + 11));
    // Darkens the lower 45 percent gradually, from clear to 0.45 alpha, leaving the sky bright.
    fill(c, roundRect(0, h * 0.55f, w, h * 0.45f, 0),
         Paint::vertical(Color{0, 0, 0, 0}, Color{0, 0, 0, 0.45f}, h * 0.55f, h));
    const float line = std::max(2.0f, h * 0.035f);
    // Inset by one line width, so that the card grown by the same width ends exactly at the canvas
    // edge and the rim is not cut off.
    const Shape card = roundRect(line, line, w - 2 * line, h - 2 * line, h * 0.14f);
    // Cuts to the outer edge of the rim, not to the card, because the gold ring drawn next lies
    // outside the card. The scene itself was painted into the square corners.
    clipTo(c, grown(card, line));
    fill(c, subtract(grown(card, line), card), Color::rgb(0xe9d8a6));
    // Growing by a negative amount shrinks the shape, so this subtraction leaves a thin dark line
    // just inside the gold rim.
    fill(c, subtract(card, grown(card, -line * 0.6f)), Color::rgb(0x7a5a30, 0.8f));
}

void drawTitleLogo(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    (void)r;
    const Color gold = Color::rgb(0xffd23a), deep = Color::rgb(0x3a1a5a);
    // Two lines, so the name stays large on a portrait screen.
    const struct {
        // The y and height of a line are fractions of the canvas height. The first word covers
        // about 0.13 to 0.47 and the second 0.53 to 0.83, so they do not touch.
        const char* text;
        float y, height;
    } lines[] = {{"MARBLE", 0.3f, 0.34f}, {"WISP", 0.68f, 0.3f}};
    for (const auto& line : lines) {
        const float cy = h * line.y, th = h * line.height;
        // Each word is painted three times in this order: a dark one with a wider white outline,
        // the gold one over it, then a smaller translucent white one shifted up and left as a
        // shine.
        drawText(c, line.text, w * 0.5f, cy, th, w * 0.86f,
                 TextStyle{deep, Color::rgb(0xffffff), h * 0.03f, 0.3f, 0.14f});
        drawText(c, line.text, w * 0.5f, cy, th, w * 0.86f, TextStyle{gold, deep, h * 0.022f, 0.22f, 0.14f});
        drawText(c, line.text, w * 0.5f - th * 0.02f, cy - th * 0.06f, th * 0.9f, w * 0.8f,
                 TextStyle{Color{1, 1, 1, 0.4f}, {}, 0, 0.08f, 0.14f});
    }
    // a wisp trailing round the name, with a marble at each end
    for (int i = 0; i < 48; ++i) {
        // Dividing by 47 and not 48 lets the last dot reach t = 1, so the trail runs from 0.1 w to
        // 0.9 w and makes about one and a half waves on the way.
        const float t = i / 47.0f, x = w * (0.1f + 0.8f * t), y = h * (0.9f + 0.04f * std::sin(t * 9.4f));
        // The half sine makes the trail thin at both ends, 0.008 h, and thickest in the middle,
        // 0.024 h.
        fill(c, circle(x, y, h * (0.008f + 0.016f * std::sin(t * 3.14159f))), Color::rgb(0xb8e8ff, 0.7f));
    }
    for (const float x : {0.08f, 0.92f}) {
        const float cx = w * x, cy = h * 0.88f, rr = h * 0.07f;
        const Shape ball = circle(cx, cy, rr);
        fill(c, ball,
             Paint::radial(Color::rgb(0xd8f4ff), Color::rgb(0x4a7ae0), cx - rr * 0.4f, cy - rr * 0.4f,
                           rr * 1.5f));
        gloss(c, ball, 0.6f);
    }
}

}  // namespace artgen
