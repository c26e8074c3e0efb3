/*
 * Picks a symbol from the words in a picture's name and paints it at a given place and size.
 * emblemFor searches a word table and returns an Emblem value; drawEmblem takes such a value,
 * builds shapes in a Frame and gives the main ones a common look through drawOutlinedShape. The
 * two meet in the Emblem value alone, so a caller can replace the symbol in between, as
 * drawGeneric does. Parts of a symbol are painted back to front, so the order of calls decides
 * what covers what. drawBanMark is a separate overlay for use after the symbol it marks.
 */
#include "art/Emblems.h"

#include <cmath>
#include <utility>

#include "Palette.h"
#include "Shapes.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Each symbol is built on a unit square (-0.5..0.5) and scaled, so all share one style.
struct Frame {
    // cx and cy are the symbol's centre and s the length of one unit in pixels, so with s 40,
    // x(0.5) lies 20 pixels right of the centre. y grows downwards: a negative v is in the upper
    // half.
    float cx, cy, s;
    float x(float u) const { return cx + u * s; }
    float y(float v) const { return cy + v * s; }
    float d(float v) const { return v * s; }
    Vec p(float u, float v) const { return Vec{x(u), y(v)}; }
};

Shape heart(const Frame& f) {
    return unite(
        unite(circle(f.x(-0.17f), f.y(-0.12f), f.d(0.2f)), circle(f.x(0.17f), f.y(-0.12f), f.d(0.2f))),
        polygon({f.p(-0.36f, -0.04f), f.p(0.36f, -0.04f), f.p(0, 0.38f)}));
}

// The sword lies on the diagonal with its tip at the upper right. Blade, guard and grip are united
// before painting, so one outline runs round the whole and none crosses the joints.
Shape sword(const Frame& f) {
    Shape blade = polygon({f.p(0.3f, -0.42f), f.p(0.38f, -0.38f), f.p(-0.08f, 0.12f), f.p(-0.14f, 0.06f)});
    Shape guard = capsule(f.x(-0.26f), f.y(0.02f), f.x(-0.04f), f.y(0.24f), f.d(0.05f));
    Shape grip = capsule(f.x(-0.16f), f.y(0.16f), f.x(-0.34f), f.y(0.34f), f.d(0.05f));
    return unite(unite(blade, guard), grip);
}

Shape shield(const Frame& f) {
    return polygon({f.p(0, -0.42f), f.p(0.34f, -0.3f), f.p(0.3f, 0.08f), f.p(0, 0.42f), f.p(-0.3f, 0.08f),
                    f.p(-0.34f, -0.3f)});
}

Shape arrow(const Frame& f, bool up) {
    const float k = up ? 1.0f : -1.0f;
    return polygon({f.p(0, -0.42f * k), f.p(0.36f, -0.02f * k), f.p(0.14f, -0.02f * k), f.p(0.14f, 0.4f * k),
                    f.p(-0.14f, 0.4f * k), f.p(-0.14f, -0.02f * k), f.p(-0.36f, -0.02f * k)});
}

Shape bolt(const Frame& f) {
    return polygon({f.p(0.08f, -0.44f), f.p(-0.26f, 0.06f), f.p(-0.02f, 0.06f), f.p(-0.1f, 0.44f),
                    f.p(0.26f, -0.08f), f.p(0.02f, -0.08f)});
}

Shape person(const Frame& f) {
    return unite(circle(f.x(0), f.y(-0.2f), f.d(0.17f)),
                 roundRect(f.x(-0.3f), f.y(0.02f), f.d(0.6f), f.d(0.4f), f.d(0.2f)));
}

// The 0.34 circle fills the bottoms of the notches between the star's points, which leaves short
// teeth. The hub hole is subtracted last; cut earlier, it would be filled again by the circle.
Shape gear(const Frame& f) {
    Shape teeth = star(f.cx, f.cy, f.d(0.44f), f.d(0.32f), 8);
    return subtract(unite(grown(teeth, f.d(0.02f)), circle(f.cx, f.cy, f.d(0.34f))),
                    circle(f.cx, f.cy, f.d(0.13f)));
}

Shape capsuleShape(const Frame& f) {
    return roundRect(f.x(-0.3f), f.y(-0.42f), f.d(0.6f), f.d(0.84f), f.d(0.3f));
}

// Gives a shape the common look: lighter at the top, darker at the bottom, with an outline derived
// from its colour. The shading follows the shape's own y0 to y1, so each separately painted part
// gets the full gradient. The outline is 5% of size with a floor of one pixel: size 40 gives 2,
// and below 20 it stays at 1.
void drawOutlinedShape(Canvas& c, const Shape& s, const Color& color, float size) {
    fillOutlined(c, s, Paint::vertical(color.lighter(0.25f), color.darker(0.1f), s.y0, s.y1),
                 outlineFor(color), std::max(1.0f, size * 0.05f));
}

}  // namespace

// Returns the emblem of the first table entry found anywhere in the stem, so the priority is the
// table's order, not the word's place in the stem: "battle_start" gives CrossedSwords because
// battle is listed before start. The search is case-sensitive and takes no notice of word
// boundaries. With no match, as for an empty stem, the result is None.
Emblem emblemFor(const std::string& stem) {
    // A word that contains another must come first whenever their emblems differ: start before
    // star, damageup before up. A short word such as up matches many names, so a new entry that
    // should win over it belongs above it.
    static const std::pair<const char*, Emblem> kWords[] = {
        {"attack_ban", Emblem::Sword},
        {"skill_ban", Emblem::Magic},
        {"damagecut", Emblem::Shield},
        {"damageup", Emblem::Burst},
        {"critical", Emblem::Burst},
        {"refrect", Emblem::Mirror},
        {"reflect", Emblem::Mirror},
        {"kabau", Emblem::Shield},
        {"cover", Emblem::Shield},
        {"heal", Emblem::Heart},
        {"cure", Emblem::Heart},
        {"jojo", Emblem::Heart},
        {"poizon", Emblem::Drop},
        {"poison", Emblem::Drop},
        {"paralyze", Emblem::Bolt},
        {"sleep", Emblem::Moon},
        {"panic", Emblem::Swirl},
        {"ikari", Emblem::Anger},
        {"anger", Emblem::Anger},
        {"speed", Emblem::Wing},
        {"hit", Emblem::Target},
        {"guard", Emblem::Shield},
        {"defence", Emblem::Shield},
        {"defense", Emblem::Shield},
        {"magick", Emblem::Magic},
        {"magic", Emblem::Magic},
        {"skill", Emblem::Magic},
        {"attack", Emblem::Sword},
        {"sword", Emblem::Sword},
        {"arena", Emblem::CrossedSwords},
        {"battle", Emblem::CrossedSwords},
        {"strengthen", Emblem::Person},
        {"party", Emblem::Person},
        {"chara", Emblem::Person},
        {"member", Emblem::Person},
        {"powup", Emblem::UpArrow},
        {"lvup", Emblem::UpArrow},
        {"levelup", Emblem::UpArrow},
        {"maxup", Emblem::UpArrow},
        {"up", Emblem::UpArrow},
        {"down", Emblem::DownArrow},
        {"shop", Emblem::Bag},
        {"gacha", Emblem::Capsule},
        {"menu", Emblem::Bars},
        {"quest", Emblem::Flag},
        {"mission", Emblem::Scroll},
        {"item", Emblem::Potion},
        {"collection", Emblem::Book},
        {"book", Emblem::Book},
        {"help", Emblem::Question},
        {"info", Emblem::Info},
        {"change", Emblem::Swap},
        {"swap", Emblem::Swap},
        {"leader", Emblem::Crown},
        {"rank", Emblem::Crown},
        {"ok", Emblem::Check},
        {"yes", Emblem::Check},
        {"close", Emblem::Close},
        {"cancel", Emblem::Close},
        {"setting", Emblem::Gear},
        {"config", Emblem::Gear},
        {"option", Emblem::Gear},
        {"coin", Emblem::Coin},
        {"diamond", Emblem::Gem},
        {"gem", Emblem::Gem},
        {"auto", Emblem::Play},
        {"start", Emblem::Play},
        {"play", Emblem::Play},
        {"boss", Emblem::Crown},
        {"plus", Emblem::Cross},
        {"fever", Emblem::Bolt},
        {"reward", Emblem::Gem},
        {"stage", Emblem::Flag},
        {"sell", Emblem::Coin},
        {"synth", Emblem::Magic},
        {"nomal", Emblem::Star},
        {"normal", Emblem::Star},
        {"star", Emblem::Star},
        {"ability", Emblem::Star},
        {"evo", Emblem::UpArrow},
        {"bgm", Emblem::Note},
        {"music", Emblem::Note},
        {"sound", Emblem::Speaker},
    };
    for (const auto& [word, emblem] : kWords) {
        if (stem.find(word) != std::string::npos) return emblem;
    }
    return Emblem::None;
}

// (cx, cy) is the centre of the symbol and size the side of its square. None paints nothing. color
// tints the main shapes, except for Coin and Gem, whose colours are fixed in their cases.
void drawEmblem(Canvas& c, Emblem e, float cx, float cy, float size, const Color& color) {
    const Frame f{cx, cy, size};
    const Color dark = outlineFor(color);
    switch (e) {
        case Emblem::None:
            return;
        case Emblem::Sword:
            drawOutlinedShape(c, sword(f), color, size);
            return;
        case Emblem::Shield: {
            const Shape s = shield(f);
            drawOutlinedShape(c, s, color, size);
            fill(c, capsule(f.x(0), f.y(-0.22f), f.x(0), f.y(0.2f), f.d(0.05f)), dark.withAlpha(0.5f));
            return;
        }
        case Emblem::Magic: {
            // The wand goes first: its upper end is 0.12 from the star's centre and disappears
            // under the star.
            drawOutlinedShape(c, capsule(f.x(-0.3f), f.y(0.36f), f.x(0.08f), f.y(-0.04f), f.d(0.05f)),
                              color.darker(0.2f), size);
            drawOutlinedShape(c, star(f.x(0.14f), f.y(-0.14f), f.d(0.28f), f.d(0.12f), 5), color, size);
            return;
        }
        case Emblem::Heart:
            drawOutlinedShape(c, heart(f), color, size);
            return;
        case Emblem::Cross:
            drawOutlinedShape(c,
                              unite(roundRect(f.x(-0.12f), f.y(-0.38f), f.d(0.24f), f.d(0.76f), f.d(0.05f)),
                                    roundRect(f.x(-0.38f), f.y(-0.12f), f.d(0.76f), f.d(0.24f), f.d(0.05f))),
                              color, size);
            return;
        case Emblem::Wing:
            for (int i = 0; i < 3; ++i) {
                // The chevrons start at -0.24, -0.04 and 0.16. Each tip lies 0.26 from its own
                // start and the next notch 0.3 from it, so a gap remains between them.
                const float dx = -0.24f + i * 0.2f;
                drawOutlinedShape(
                    c, polygon({f.p(dx, -0.3f), f.p(dx + 0.26f, 0), f.p(dx, 0.3f), f.p(dx + 0.1f, 0)}), color,
                    size);
            }
            return;
        case Emblem::Burst:
            drawOutlinedShape(c, star(f.cx, f.cy, f.d(0.46f), f.d(0.22f), 8, 11), color, size);
            return;
        case Emblem::Target:
            drawOutlinedShape(c, ring(f.cx, f.cy, f.d(0.3f), f.d(0.12f)), color, size);
            drawOutlinedShape(c, circle(f.cx, f.cy, f.d(0.1f)), color, size);
            return;
        case Emblem::Drop: {
            // At v 0.02 the circle extends about 0.25 to each side, a little more than the
            // triangle's 0.24, so the point runs into the round part without its corners showing.
            const Shape drop = unite(circle(f.x(0), f.y(0.12f), f.d(0.27f)),
                                     polygon({f.p(0, -0.42f), f.p(0.24f, 0.02f), f.p(-0.24f, 0.02f)}));
            drawOutlinedShape(c, drop, color, size);
            fill(c, circle(f.x(-0.08f), f.y(0.08f), f.d(0.07f)), Color{1, 1, 1, 0.6f});
            return;
        }
        case Emblem::Bolt:
            drawOutlinedShape(c, bolt(f), color, size);
            return;
        case Emblem::Moon:
            // The cutting circle is 0.2 off centre with radius 0.3, so it reaches 0.5, past the
            // rim at 0.36, and opens the disc into a crescent facing the upper right.
            drawOutlinedShape(
                c, subtract(circle(f.cx, f.cy, f.d(0.36f)), circle(f.x(0.16f), f.y(-0.12f), f.d(0.3f))),
                color, size);
            return;
        case Emblem::Swirl:
            for (int i = 0; i < 14; ++i) {
                // t goes from 0 to 1 over the 14 dots while the angle makes 1.6 turns and the
                // radius grows from 0.06 to 0.4. With the last dot's own 0.07 the swirl ends at
                // 0.47, inside the unit square.
                const float t = i / 13.0f, ang = t * 3.2f * kPi, r = f.d(0.06f + 0.34f * t);
                fill(c, circle(cx + r * std::cos(ang), cy + r * std::sin(ang), f.d(0.07f)), dark);
                fill(c, circle(cx + r * std::cos(ang), cy + r * std::sin(ang), f.d(0.05f)), color);
            }
            return;
        case Emblem::Anger:
            for (int i = 0; i < 4; ++i) {
                // One bar above the centre is turned to 45, 135, 225 and 315 degrees. It stops
                // 0.12 short of the centre, so the middle stays open.
                const Shape arm =
                    rotated(roundRect(f.x(-0.06f), f.y(-0.42f), f.d(0.12f), f.d(0.3f), f.d(0.06f)), cx, cy,
                            45.0f + 90.0f * i);
                drawOutlinedShape(c, arm, color, size);
            }
            return;
        case Emblem::Mirror:
            drawOutlinedShape(c, ellipse(f.x(-0.08f), f.y(0), f.d(0.22f), f.d(0.36f)), color, size);
            drawOutlinedShape(c, polygon({f.p(0.12f, -0.16f), f.p(0.44f, 0), f.p(0.12f, 0.16f)}), color,
                              size);
            return;
        case Emblem::UpArrow:
            drawOutlinedShape(c, arrow(f, true), color, size);
            return;
        case Emblem::DownArrow:
            drawOutlinedShape(c, arrow(f, false), color, size);
            return;
        case Emblem::Person:
            drawOutlinedShape(c, person(f), color, size);
            return;
        case Emblem::CrossedSwords: {
            drawOutlinedShape(c, sword(f), color, size);
            // The second sword is the same shape given a quarter turn about the centre; the
            // lighter colour keeps the two apart where they cross.
            drawOutlinedShape(c, rotated(sword(f), cx, cy, -90), color.lighter(0.15f), size);
            return;
        }
        case Emblem::Bag:
            // The handle comes first so that the bag, whose top is at -0.14, hides the lower part
            // of the ring.
            drawOutlinedShape(c, ring(f.x(0), f.y(-0.2f), f.d(0.16f), f.d(0.07f)), color.darker(0.2f), size);
            drawOutlinedShape(c, roundRect(f.x(-0.34f), f.y(-0.14f), f.d(0.68f), f.d(0.56f), f.d(0.1f)),
                              color, size);
            return;
        case Emblem::Capsule: {
            const Shape ball = capsuleShape(f);
            drawOutlinedShape(c, ball, color, size);
            // Intersecting with the block above v 0 whitens the upper half without leaving the
            // ball's outline. The dark band from -0.03 to 0.03 then covers the seam.
            fill(c, intersect(ball, roundRect(f.x(-0.5f), f.y(-0.5f), f.d(1), f.d(0.5f), 0)),
                 Color{1, 1, 1, 0.85f});
            fill(c, star(f.x(0), f.y(-0.16f), f.d(0.16f), f.d(0.07f), 5), color);
            fill(c, roundRect(f.x(-0.3f), f.y(-0.03f), f.d(0.6f), f.d(0.06f), f.d(0.03f)), dark);
            return;
        }
        case Emblem::Bars:
            for (int i = -1; i <= 1; ++i) {
                drawOutlinedShape(
                    c, roundRect(f.x(-0.34f), f.y(i * 0.24f - 0.06f), f.d(0.68f), f.d(0.12f), f.d(0.06f)),
                    color, size);
            }
            return;
        case Emblem::Flag:
            // The pole's right edge, -0.28 + 0.04, equals the pennant's left edge at -0.24, so the
            // two join without a gap.
            drawOutlinedShape(c, capsule(f.x(-0.28f), f.y(-0.4f), f.x(-0.28f), f.y(0.42f), f.d(0.04f)),
                              color.darker(0.3f), size);
            drawOutlinedShape(c, polygon({f.p(-0.24f, -0.4f), f.p(0.36f, -0.22f), f.p(-0.24f, 0.04f)}), color,
                              size);
            return;
        case Emblem::Scroll:
            drawOutlinedShape(c, roundRect(f.x(-0.28f), f.y(-0.36f), f.d(0.56f), f.d(0.72f), f.d(0.06f)),
                              color, size);
            for (int i = 0; i < 3; ++i) {
                fill(c,
                     capsule(f.x(-0.16f), f.y(-0.18f + i * 0.16f), f.x(0.16f), f.y(-0.18f + i * 0.16f),
                             f.d(0.025f)),
                     dark.withAlpha(0.7f));
            }
            return;
        case Emblem::Potion:
            drawOutlinedShape(c,
                              unite(circle(f.x(0), f.y(0.12f), f.d(0.28f)),
                                    roundRect(f.x(-0.1f), f.y(-0.36f), f.d(0.2f), f.d(0.3f), f.d(0.04f))),
                              color, size);
            fill(c, circle(f.x(-0.1f), f.y(0.04f), f.d(0.07f)), Color{1, 1, 1, 0.6f});
            return;
        case Emblem::Book:
            drawOutlinedShape(c, roundRect(f.x(-0.34f), f.y(-0.32f), f.d(0.68f), f.d(0.64f), f.d(0.06f)),
                              color, size);
            fill(c, roundRect(f.x(-0.03f), f.y(-0.3f), f.d(0.06f), f.d(0.6f), 0), dark.withAlpha(0.7f));
            return;
        case Emblem::Question:
        case Emblem::Info: {
            drawOutlinedShape(c, circle(f.cx, f.cy, f.d(0.42f)), color, size);
            const Color mark = dark;
            if (e == Emblem::Info) {
                fill(c, circle(f.x(0), f.y(-0.2f), f.d(0.06f)), mark);
                fill(c, capsule(f.x(0), f.y(-0.04f), f.x(0), f.y(0.24f), f.d(0.06f)), mark);
            } else {
                // Removing the ring's lower left quarter leaves the hook of the question mark; the
                // stem and the dot follow below it.
                fill(c,
                     subtract(ring(f.x(0), f.y(-0.1f), f.d(0.14f), f.d(0.1f)),
                              roundRect(f.x(-0.3f), f.y(-0.1f), f.d(0.3f), f.d(0.3f), 0)),
                     mark);
                fill(c, capsule(f.x(0), f.y(0.04f), f.x(0), f.y(0.1f), f.d(0.05f)), mark);
                fill(c, circle(f.x(0), f.y(0.24f), f.d(0.05f)), mark);
            }
            return;
        }
        case Emblem::Swap:
            drawOutlinedShape(c,
                              polygon({f.p(-0.4f, -0.14f), f.p(0.1f, -0.14f), f.p(0.1f, -0.32f),
                                       f.p(0.4f, -0.06f), f.p(-0.4f, -0.06f)}),
                              color, size);
            // This arrow is the first one with both signs flipped, a half turn about the centre.
            // Change the two together to keep the pair symmetrical.
            drawOutlinedShape(c,
                              polygon({f.p(0.4f, 0.14f), f.p(-0.1f, 0.14f), f.p(-0.1f, 0.32f),
                                       f.p(-0.4f, 0.06f), f.p(0.4f, 0.06f)}),
                              color, size);
            return;
        case Emblem::Crown:
            drawOutlinedShape(c,
                              polygon({f.p(-0.38f, 0.26f), f.p(-0.42f, -0.24f), f.p(-0.18f, 0),
                                       f.p(0, -0.34f), f.p(0.18f, 0), f.p(0.42f, -0.24f), f.p(0.38f, 0.26f)}),
                              color, size);
            return;
        case Emblem::Check:
            drawOutlinedShape(c,
                              unite(capsule(f.x(-0.3f), f.y(0.02f), f.x(-0.08f), f.y(0.26f), f.d(0.08f)),
                                    capsule(f.x(-0.08f), f.y(0.26f), f.x(0.34f), f.y(-0.26f), f.d(0.08f))),
                              color, size);
            return;
        case Emblem::Close:
            drawOutlinedShape(c,
                              unite(capsule(f.x(-0.28f), f.y(-0.28f), f.x(0.28f), f.y(0.28f), f.d(0.09f)),
                                    capsule(f.x(0.28f), f.y(-0.28f), f.x(-0.28f), f.y(0.28f), f.d(0.09f))),
                              color, size);
            return;
        case Emblem::Gear:
            drawOutlinedShape(c, gear(f), color, size);
            return;
        case Emblem::Coin: {
            const Color gold = Color::rgb(0xf5c332);
            drawOutlinedShape(c, circle(f.cx, f.cy, f.d(0.4f)), gold, size);
            fill(c, ring(f.cx, f.cy, f.d(0.28f), f.d(0.05f)), gold.darker(0.25f));
            return;
        }
        case Emblem::Gem:
            drawOutlinedShape(c,
                              polygon({f.p(-0.4f, -0.1f), f.p(-0.2f, -0.34f), f.p(0.2f, -0.34f),
                                       f.p(0.4f, -0.1f), f.p(0, 0.4f)}),
                              Color::rgb(0x5fd3f3), size);
            return;
        case Emblem::Play:
            drawOutlinedShape(c, polygon({f.p(-0.26f, -0.36f), f.p(0.38f, 0), f.p(-0.26f, 0.36f)}), color,
                              size);
            return;
        case Emblem::Star:
            drawOutlinedShape(c, star(f.cx, f.cy, f.d(0.46f), f.d(0.2f), 5), color, size);
            return;
        case Emblem::Note:
            drawOutlinedShape(
                c,
                unite(unite(ellipse(f.x(-0.12f), f.y(0.26f), f.d(0.16f), f.d(0.12f)),
                            roundRect(f.x(0.0f), f.y(-0.4f), f.d(0.07f), f.d(0.66f), 0)),
                      polygon({f.p(0.0f, -0.4f), f.p(0.3f, -0.2f), f.p(0.3f, -0.06f), f.p(0.07f, -0.22f)})),
                color, size);
            return;
        case Emblem::Speaker: {
            drawOutlinedShape(c,
                              polygon({f.p(-0.38f, -0.12f), f.p(-0.2f, -0.12f), f.p(0.04f, -0.34f),
                                       f.p(0.04f, 0.34f), f.p(-0.2f, 0.12f), f.p(-0.38f, 0.12f)}),
                              color, size);
            // Sound waves: the right halves of two rings.
            const Shape right = roundRect(f.x(0.1f), f.y(-0.5f), f.d(0.4f), f.d(1.0f), 0);
            // The clip starts at 0.1, clear of the cone's edge at 0.04. The outer wave reaches
            // 0.46 at most, inside the unit square.
            for (float r : {0.2f, 0.34f})
                fill(c, intersect(ring(f.x(0.06f), f.cy, f.d(r), f.d(0.06f)), right), color);
            return;
        }
    }
}

// Paints over whatever is already on the canvas, so it belongs after drawEmblem, with the same
// centre and size to line up. The slash ends 0.28 along each axis, about 0.4 from the centre,
// which matches the ring's radius, so the two join.
void drawBanMark(Canvas& c, float cx, float cy, float size) {
    const Color red = Color::rgb(0xe0352b);
    fill(c, ring(cx, cy, size * 0.4f, size * 0.1f), red);
    fill(c, capsule(cx - size * 0.28f, cy - size * 0.28f, cx + size * 0.28f, cy + size * 0.28f, size * 0.05f),
         red);
}

}  // namespace artgen
