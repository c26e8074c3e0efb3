// Small symbolic pictures: modifier and ailment badges, command and element icons, lettered
// badges, generic icons and the quest drop items.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "Palette.h"
#include "Random.h"
#include "StrokeFont.h"
#include "art/Drawing.h"
#include "art/Emblems.h"

namespace artgen {

namespace {

// Draws small badges and icons by putting a white symbol on a coloured plate, and item pictures
// from layered shapes. The buff, command and general icons get their symbol from the name through
// emblemFor and a plate colour from badgeColor, and each has its own fallback when the name yields
// None. Element icons go by the element number instead, and lettering draws text without a plate.
// Symbols are sized from the shorter canvas side, so they keep their proportions on oblong
// canvases.
Color badgeColor(Emblem e) {
    switch (e) {
        case Emblem::Sword:
        case Emblem::Burst:
        case Emblem::Anger:
            return Color::rgb(0xe2503f);
        case Emblem::Shield:
        case Emblem::Mirror:
            return Color::rgb(0x3f7fe0);
        case Emblem::Magic:
        case Emblem::Drop:
        case Emblem::Swirl:
            return Color::rgb(0x9150d6);
        case Emblem::Heart:
        case Emblem::Cross:
            return Color::rgb(0x3fbf6a);
        case Emblem::Wing:
            return Color::rgb(0x2fb5a8);
        case Emblem::Bolt:
            return Color::rgb(0xe8b21f);
        case Emblem::Moon:
            return Color::rgb(0x3a4a8a);
        case Emblem::Target:
            return Color::rgb(0xf28c2a);
        default:
            return Color::rgb(0x5a6a8a);
    }
}

void disc(Canvas& c, float cx, float cy, float r, const Color& col) {
    const Shape d = circle(cx, cy, r);
    fillOutlined(c, d, Paint::vertical(col.lighter(0.3f), col.darker(0.15f), cy - r, cy + r), outlineFor(col),
                 std::max(1.0f, r * 0.09f));
    gloss(c, d, 0.25f);
}

void elementSymbol(Canvas& c, int element, float cx, float cy, float s) {
    const Color white{1, 1, 1, 1};
    switch (element) {
        case kFire:
            fill(c,
                 unite(circle(cx, cy + s * 0.12f, s * 0.22f),
                       polygon({Vec{cx - s * 0.22f, cy + s * 0.1f}, Vec{cx - s * 0.08f, cy - s * 0.36f},
                                Vec{cx + s * 0.04f, cy - s * 0.12f}, Vec{cx + s * 0.14f, cy - s * 0.28f},
                                Vec{cx + s * 0.22f, cy + s * 0.1f}})),
                 white);
            break;
        case kWater:
            drawEmblem(c, Emblem::Drop, cx, cy, s * 0.85f, white);
            break;
        case kWind:
            // The bars sit at -0.2, 0 and 0.2 of s, with lengths of 0.38, 0.5 and 0.38 before the
            // round ends are added.
            for (int i = 0; i < 3; ++i) {
                const float y = cy - s * 0.2f + i * s * 0.2f, len = s * (0.5f - std::abs(i - 1) * 0.12f);
                fill(c, capsule(cx - len * 0.5f, y, cx + len * 0.5f, y, s * 0.05f), white);
            }
            break;
        case kSoil:
            fill(c,
                 polygon({Vec{cx - s * 0.36f, cy + s * 0.24f}, Vec{cx - s * 0.1f, cy - s * 0.26f},
                          Vec{cx + s * 0.04f, cy - s * 0.04f}, Vec{cx + s * 0.14f, cy - s * 0.16f},
                          Vec{cx + s * 0.36f, cy + s * 0.24f}}),
                 white);
            break;
        case kLight:
            fill(c, star(cx, cy, s * 0.36f, s * 0.16f, 8), white);
            break;
        case kDark:
            fill(c, subtract(circle(cx, cy, s * 0.3f), circle(cx + s * 0.14f, cy - s * 0.1f, s * 0.25f)),
                 white);
            break;
        default:
            fill(c, ring(cx, cy, s * 0.22f, s * 0.1f), white);
            break;
    }
}

// Words left in a badge name once the prefix and language suffix are gone ("font_maxlv_en"
// reads "MAX LV").
std::string badgeWords(const std::string& stem) {
    std::string s = stem.substr(stem.find('_') == std::string::npos ? 0 : stem.find('_') + 1);
    // Each suffix is tried once, in this order, so "x_ja_en" loses both endings but "x_en_ja" only
    // the last. The size check keeps size() - 3 from wrapping round and leaves a bare "_en" alone.
    for (const char* lang : {"_en", "_jp", "_ja"}) {
        if (s.size() > 3 && s.compare(s.size() - 3, 3, lang) == 0) s.erase(s.size() - 3);
    }
    // Needs its own case because the name has no underscore to turn into the space.
    if (s == "maxlv") return "MAX LV";
    std::string out;
    // toupper is undefined for most negative values, which a plain char may hold, hence the cast
    // to unsigned char.
    for (char ch : s)
        out += ch == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Ten characters at most, so "weekly_bonus" ends up as "WEEKLY BON".
    return out.substr(0, 10);
}

}  // namespace

void drawBuffIcon(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    Emblem e = emblemFor(r.stem);
    if (e == Emblem::None) e = Emblem::Star;
    const Color col = badgeColor(e);
    // The plate follows both sides of the canvas, while margin and corner radius come from the
    // shorter one. On 100 by 50, s is 50, so the margin is 3 and the plate 94 by 44.
    const Shape badge = roundRect(s * 0.06f, s * 0.06f, w - s * 0.12f, h - s * 0.12f, s * 0.22f);
    fillOutlined(c, badge, Paint::vertical(col.lighter(0.3f), col.darker(0.2f), 0, h), outlineFor(col),
                 s * 0.05f);
    drawEmblem(c, e, w * 0.5f, h * 0.5f, s * 0.66f, Color{1, 1, 1, 1});
    if (r.has("ban")) drawBanMark(c, w * 0.5f, h * 0.5f, s * 0.9f);
    if (r.has("_one")) {
        // With its centre 0.22 * s from the right and bottom edges and a radius of 0.17 * s, the
        // dot keeps 0.05 * s free. It follows the emblem and ban mark so that they cannot cover
        // the digit.
        fill(c, circle(w - s * 0.22f, h - s * 0.22f, s * 0.17f), Color::rgb(0xffd23a));
        drawText(c, "1", w - s * 0.22f, h - s * 0.22f, s * 0.2f, 0,
                 TextStyle{Color::rgb(0x5a3a00), {}, 0, 0.2f});
    }
}

void drawCommandIcon(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    Emblem e = emblemFor(r.stem);
    if (e == Emblem::None || e == Emblem::Star) e = Emblem::Star;
    disc(c, w * 0.5f, h * 0.5f, s * 0.44f, badgeColor(e == Emblem::Star ? Emblem::None : e));
    // The emblem's square has corners about 0.41 * s from the centre, inside the disc radius of
    // 0.44 * s.
    drawEmblem(c, e, w * 0.5f, h * 0.5f, s * 0.58f, Color{1, 1, 1, 1});
}

void drawElementIcon(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    // The fallback is settled once so that disc colour and symbol agree.
    const int element = r.element >= 0 ? r.element : kNeutral;
    disc(c, w * 0.5f, h * 0.5f, s * 0.44f, elementColor(element));
    elementSymbol(c, element, w * 0.5f, h * 0.5f, s);
}

void drawLettering(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    if (r.kind == Kind::RarityText) {
        static const char* kNames[] = {"N", "N", "R", "SR", "SSR", "UR"};
        // Clamping keeps the index inside the table: 0 becomes 1 and gives "N", 9 becomes 5 and
        // gives "UR". Entry 0 is never read but lets the rarity serve directly as the index.
        const int rarity = std::clamp(r.rarity, 1, 5);
        const Color col = rarityColor(rarity).lighter(0.2f);
        drawText(c, kNames[rarity], w * 0.5f, h * 0.5f, h * 0.62f, w * 0.9f,
                 TextStyle{col, outlineFor(col), std::max(1.5f, h * 0.07f), 0.22f, 0.15f});
        return;
    }
    const Color gold = Color::rgb(0xffd23a);
    drawText(c, badgeWords(r.stem), w * 0.5f, h * 0.5f, h * 0.6f, w * 0.92f,
             TextStyle{gold, Color::rgb(0x7a3a10), std::max(1.5f, h * 0.06f), 0.2f, 0.12f});
}

void drawIcon(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    Emblem e = emblemFor(r.stem);
    // Star has the value 36, so this gives 1 to 36, from Sword to Star itself, and leaves out None
    // and the emblems after Star. Seed 20 gives 21, which is Bars. Adding an emblem before Star
    // changes the picks.
    if (e == Emblem::None) e = static_cast<Emblem>(1 + r.seed % static_cast<uint32_t>(Emblem::Star));
    static const uint32_t kIconColors[] = {0x3f86e8, 0x43b35e, 0xf28c2a, 0xe8493f, 0x9150d6, 0x2fb5a8};
    Color col = badgeColor(e);
    // A colour word in the name wins. Otherwise an emblem with the default slate gets a seeded
    // colour: seed 20 gives 20 % 6 = 2, the orange. Comparing red alone works as long as no other
    // badge colour has a red of 0x5a.
    if (!colorFromWords(r.stem, &col) && badgeColor(Emblem::None).r == col.r)
        col = Color::rgb(kIconColors[r.seed % 6]);
    // Greying comes after the colour is settled, so it acts on whichever source supplied it.
    if (r.state == ButtonState::Disabled) col = col.greyed();
    disc(c, w * 0.5f, h * 0.5f, s * 0.44f, col);
    drawEmblem(c, e, w * 0.5f, h * 0.5f, s * 0.56f, Color{1, 1, 1, 1});
}

void drawItem(Canvas& c, const ArtRequest& r) {
    const Space s = Space::of(c, 0.06f);
    Rng rng(static_cast<uint32_t>(r.number(0, 0) * 104729 + 3));
    // The colour takes three draws before below(6) picks the kind, so adding, removing or moving a
    // draw changes existing items.
    const Color col = Color::hsv(rng.range(0, 360), rng.range(0.45f, 0.75f), rng.range(0.8f, 0.98f));
    const float line = std::max(1.0f, s.d(2.5f));
    auto part = [&](const Shape& shape, const Color& k) {
        fillOutlined(c, shape, Paint::vertical(k.lighter(0.3f), k.darker(0.15f), shape.y0, shape.y1),
                     outlineFor(k), line);
    };
    dropShadow(c, s.x(0), s.y(90), s.d(28), s.d(6));
    switch (rng.below(6)) {
        case 0: {  // potion
            part(roundRect(s.x(-9), s.y(14), s.d(18), s.d(16), s.d(3)), Color::rgb(0xa87a4a));
            const Shape bottle = unite(circle(s.x(0), s.y(60), s.d(28)),
                                       roundRect(s.x(-11), s.y(24), s.d(22), s.d(24), s.d(4)));
            part(bottle, Color::rgb(0xdfeef8));
            // The liquid is the bottle shrunk by 4 units, so a rim of glass shows around it, and
            // cut at y 52 for a level surface.
            fill(c, intersect(grown(bottle, -s.d(4)), roundRect(s.x(-40), s.y(52), s.d(80), s.d(40), 0)),
                 col);
            gloss(c, bottle, 0.4f);
            break;
        }
        case 1:
            drawGemShape(c, s.x(0), s.y(54), s.d(36), col);
            break;
        case 2: {  // scroll
            part(roundRect(s.x(-26), s.y(26), s.d(52), s.d(52), s.d(4)), Color::rgb(0xf4e4bc));
            part(capsule(s.x(-30), s.y(24), s.x(30), s.y(24), s.d(6)), col);
            part(capsule(s.x(-30), s.y(80), s.x(30), s.y(80), s.d(6)), col);
            for (int i = 0; i < 3; ++i) {
                fill(c, capsule(s.x(-16), s.y(40 + i * 12), s.x(16), s.y(40 + i * 12), s.d(1.6f)),
                     Color::rgb(0x9a7a50));
            }
            break;
        }
        case 3: {  // fruit
            const Shape fruit = unite(circle(s.x(-10), s.y(58), s.d(24)), circle(s.x(10), s.y(58), s.d(24)));
            part(fruit, col);
            part(rotated(ellipse(s.x(10), s.y(26), s.d(10), s.d(5)), s.x(10), s.y(26), -30),
                 Color::rgb(0x5cc25a));
            fill(c, capsule(s.x(0), s.y(36), s.x(2), s.y(24), s.d(2)), Color::rgb(0x7a5030));
            gloss(c, fruit, 0.35f);
            break;
        }
        case 4: {  // ring
            part(ring(s.x(0), s.y(60), s.d(24), s.d(9)), Color::rgb(0xf2c23a));
            drawGemShape(c, s.x(0), s.y(32), s.d(14), col);
            break;
        }
        default: {  // crystal shards
            // The middle shard is 60 high with its tip at 88 - 60 = 28; the outer ones are 40 high
            // with tips at 48. Centres 20 apart and a half width of 10 make neighbours just touch.
            for (int i = -1; i <= 1; ++i) {
                const float hgt = i == 0 ? 60 : 40;
                part(polygon({s.p(i * 20, 88 - hgt), s.p(i * 20 + 10, 88 - hgt * 0.7f), s.p(i * 20 + 8, 86),
                              s.p(i * 20 - 8, 86), s.p(i * 20 - 10, 88 - hgt * 0.7f)}),
                     col.hueShifted(i * 20.0f));
            }
            break;
        }
    }
}

}  // namespace artgen
