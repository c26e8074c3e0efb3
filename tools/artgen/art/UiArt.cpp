// Interface pieces: buttons in their three states, footer tabs, panels and list cells,
// ribbons, gauges, rank plates, markers and icon frames.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "Random.h"
#include "StrokeFont.h"
#include "art/Drawing.h"
#include "art/Emblems.h"

namespace artgen {

namespace {

// Positions matter here. Entry 3 is the red of boss buttons and winning ribbons, and ribbons
// choose among entries 3 to 5, so new colours must not shift these.
const uint32_t kButtonColors[] = {0x3f86e8, 0x43b35e, 0xf28c2a, 0xe8493f, 0x9150d6, 0xf6c533};

// A colour word in the name wins; otherwise the seed picks an entry, so the same seed gets the
// same colour each time. count must be above zero and no larger than the palette.
Color pickColor(const ArtRequest& r, const uint32_t* palette, int count) {
    Color c;
    if (colorFromWords(r.stem, &c)) return c;
    return Color::rgb(palette[r.seed % static_cast<uint32_t>(count)]);
}

Color stateColor(const Color& c, ButtonState state) {
    if (state == ButtonState::Disabled) return c.greyed();
    if (state == ButtonState::Pressed) return c.darker(0.15f);
    return c;
}

// A raised rounded slab: drop shadow, outline, gradient body, a gloss band. Pressed slabs sit
// lower with no shadow, the way a pressed key looks.
void slab(Canvas& c, float x, float y, float w, float h, float radius, const Color& base, ButtonState state) {
    // The minimums keep the edge and outline visible on small buttons, where a share of the height
    // would shrink to almost nothing.
    const float depth = std::max(2.0f, h * 0.08f), line = std::max(1.5f, h * 0.035f);
    const Color col = stateColor(base, state);
    const float top = state == ButtonState::Pressed ? y + depth : y;
    const float bodyH = h - depth - line;
    if (state != ButtonState::Pressed) {
        fill(c, roundRect(x + line, y + depth + line, w - 2 * line, bodyH, radius), outlineFor(col));
    }
    const Shape body = roundRect(x + line, top + line, w - 2 * line, bodyH, radius);
    fill(c, grown(body, line), outlineFor(col));
    fill(c, body, Paint::vertical(col.lighter(0.28f), col.darker(0.08f), body.y0, body.y1));
    // The gloss is cut to a slightly shrunken body, so it keeps clear of the outline and follows
    // the rounded corners while covering roughly the upper 45 percent.
    const Shape band =
        intersect(grown(body, -line * 1.2f), roundRect(x, top + line, w, bodyH * 0.45f, radius * 0.8f));
    fill(c, band, Paint::vertical(Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0.12f}, band.y0, band.y1));
}

// Banners that announce a moment carry its word, so that they read without a label over them.
const char* bannerWord(const ArtRequest& r) {
    if (r.has("_win_")) return "YOU WIN!";
    if (r.has("_lose_")) return "YOU LOSE";
    if (r.has("boss_warning")) return "BOSS BATTLE!";
    return nullptr;
}

// The parameter named fill hides the drawing function of that name in here, so a shape cannot be
// filled in this body without renaming it.
void drawBannerWord(Canvas& c, const char* word, float cx, float cy, float height, float maxWidth,
                    const Color& fill) {
    drawText(c, word, cx, cy, height, maxWidth,
             TextStyle{fill, outlineFor(fill), std::max(2.0f, height * 0.1f), 0.2f, 0.1f});
}

// The tint follows the emblem's position in its enum, so reordering that enum recolours the tabs,
// and emblems seven places apart share a tint.
Color emblemTint(Emblem e) {
    static const uint32_t kTints[] = {0xffb347, 0xff6f61, 0x6fd36f, 0xffd54a, 0xff8fc7, 0x8fc3ff, 0xb59cff};
    return Color::rgb(kTints[static_cast<int>(e) % 7]);
}

}  // namespace

void drawButton(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    // The boss button wears the enemy red in every state, not a colour drawn from its name.
    const Color base = r.has("boss") ? Color::rgb(kButtonColors[3]) : pickColor(r, kButtonColors, 6);
    // Canvases within two pixels of square count as round even without a matching word, and then
    // get a radius of half the shorter side.
    const bool round = r.has("round") || r.has("circle") || std::fabs(w - h) < 2;
    slab(c, 0, 0, w, h, round ? std::min(w, h) * 0.5f : std::min(h * 0.32f, w * 0.3f), base, r.state);
    const Emblem e = emblemFor(r.stem);
    // Moves the emblem and the word down with a pressed slab. The 0.08 h must match the depth in
    // slab(), which it does from a height of 25 pixels up.
    const float lift = r.state == ButtonState::Pressed ? h * 0.08f : 0;
    const Color mark = r.state == ButtonState::Disabled ? Color{0.92f, 0.92f, 0.92f, 1} : Color{1, 1, 1, 1};
    const bool worded = r.has("_en") || r.has("_jp");
    // A short button wide enough for a word is there for the label laid over its middle.
    const bool labelled = r.has("short") && w >= h * 1.5f;
    if (e != Emblem::None && !labelled) {
        // Narrow buttons without a word centre their emblem. At h = 100 a width of 140 centres it,
        // while 150 puts it at x = 55 to leave space on the right.
        const bool centred = w < h * 1.5f && !worded;
        const float size = h * (centred ? 0.62f : 0.56f);
        drawEmblem(c, e, centred ? w * 0.5f : h * 0.55f, h * 0.46f + lift, size, mark);
    }
    if (worded) {
        const TextStyle style{mark, outlineFor(base), std::max(1.0f, h * 0.03f), 0.2f, 0.1f};
        // The first match wins, so maxup comes before lvup, and other worded buttons say OK. The
        // word is centred at 0.58 w, right of the middle, to make room for the emblem.
        const std::string word = r.has("maxup") ? "MAX UP" : (r.has("lvup") ? "LV UP" : "OK");
        drawText(c, word, w * 0.58f, h * 0.46f + lift, h * 0.34f, w * 0.62f, style);
    }
}

void drawTab(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    // The named emblem is kept apart from the star that replaces a missing one: an icon always
    // needs something to show, but a full tab draws its emblem only if the name gave one.
    const Emblem named = emblemFor(r.stem);
    const Emblem e = named == Emblem::None ? Emblem::Star : named;
    const Color tint = r.state == ButtonState::Disabled ? emblemTint(e).greyed() : emblemTint(e);
    if (r.has("icon")) {  // the icon alone, laid over a tab button
        drawEmblem(c, e, w * 0.5f, h * 0.5f, std::min(w, h) * 0.9f, tint);
        return;
    }
    const bool selected = r.state == ButtonState::Pressed;
    const Color top = selected ? Color::rgb(0x4a6fb0) : Color::rgb(0x2c3a5c);
    // The body ends 24 pixels below the canvas, so its lower rounded corners are cut off and the
    // tab appears to rise from the bottom edge.
    const Shape body = roundRect(2, 4, w - 4, h + 20, std::min(w, h) * 0.22f);
    fill(c, grown(body, 2), Color::rgb(0x141b2e));
    fill(c, body, Paint::vertical(top.lighter(0.15f), top.darker(0.35f), 0, h));
    fill(c, intersect(body, roundRect(0, 4, w, h * 0.4f, 0)), Color{1, 1, 1, selected ? 0.16f : 0.07f});
    if (selected) fill(c, roundRect(w * 0.2f, 5, w * 0.6f, 4, 2), Color::rgb(0xffe27a));
    // A tab whose name means nothing carries a label or an icon of its own over its middle.
    if (named != Emblem::None) drawEmblem(c, e, w * 0.5f, h * 0.42f, std::min(w, h) * 0.5f, tint);
}

void drawPanel(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    const float line = std::max(2.0f, std::min(w, h) * 0.02f);
    const bool cell = r.has("cell") || r.has("list");
    // Names with table are counters unless they also have rank, which go on to the framed panel
    // below.
    const bool counter = r.has("table") && !r.has("rank");
    // Besides the word screen, very flat shapes take this path: 400 by 50 does, since 400 is more
    // than 6 * 50, but 280 by 50 does not. This test comes before the others, so a flat cell or
    // counter becomes a bar too.
    if (r.has("screen") || (h < 60 && w > h * 6)) {  // a thin bar across the screen
        fill(c, roundRect(0, 0, w, h, 0), Paint::vertical(Color::rgb(0x3a4a78), Color::rgb(0x1c2440), 0, h));
        fill(c, roundRect(0, h - line, w, line, 0), Color::rgb(0xe9c86a));
        return;
    }
    if (counter) {  // a coin or diamond counter plate
        const Shape pill = roundRect(line, line, w - 2 * line, h - 2 * line, (h - 2 * line) * 0.5f);
        fill(c, grown(pill, line), Color::rgb(0x10141f, 0.9f));
        fill(c, pill, Paint::vertical(Color::rgb(0x2a3350, 0.92f), Color::rgb(0x161c30, 0.92f), 0, h));
        return;
    }
    const float radius = std::min(w, h) * (cell ? 0.12f : 0.06f);
    const Color border =
        r.has("leader") ? Color::rgb(0xf2bf2c) : (cell ? Color::rgb(0x9a6a3c) : Color::rgb(0xe9d8a6));
    // A colour word gives a cell a deep body for white text; plain cells are parchment.
    Color tint;
    // The colour is looked up for cells alone, and tint is read only when the lookup succeeded.
    const bool tinted = cell && colorFromWords(r.stem, &tint);
    // Plain cells vary slightly by seed, with a hue shift of -12, -6, 0, 6 or 12 degrees. The cast
    // to float comes before the subtraction, because the seed is unsigned and could not go below
    // zero.
    const Color inner = tinted ? tint.darker(0.35f)
                        : cell ? Color::rgb(0xfdf4dc).hueShifted(static_cast<float>(r.seed % 5) * 6 - 12)
                               : Color::rgb(0x243049);
    const Shape outer = roundRect(line, line, w - 2 * line, h - 2 * line, radius);
    fill(c, grown(outer, line), outlineFor(border));
    fill(c, outer, Paint::vertical(border.lighter(0.3f), border.darker(0.1f), 0, h));
    // Shrinking the outer shape keeps the corners concentric and leaves a border 2.2 lines wide;
    // the thin ring drawn next lies between 1.2 and 2 lines inside this body.
    const Shape body = grown(outer, -line * 2.2f);
    fill(c, body, Paint::vertical(inner.lighter(0.08f), inner.darker(0.1f), body.y0, body.y1));
    fill(c, subtract(grown(body, -line * 1.2f), grown(body, -line * 2.0f)),
         border.lighter(0.2f).withAlpha(cell ? 0.35f : 0.55f));
    if (!cell) {  // a little corner jewel on the big frames
        for (float cx : {line * 4.5f, w - line * 4.5f})
            drawGemShape(c, cx, line * 4.5f, line * 2.6f, border.lighter(0.2f));
    }
    // Runs for framed panels and cells; bars and counters have returned by now and carry no word.
    if (const char* word = bannerWord(r))
        drawBannerWord(c, word, w * 0.5f, h * 0.5f, h * 0.36f, w * 0.8f, Color::rgb(0xff6a4a));
}

void drawRibbon(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    const Color col = r.has("_lose_")  ? Color::rgb(0x56688c)
                      : r.has("_win_") ? Color::rgb(kButtonColors[3])
                                       : pickColor(r, kButtonColors + 3, 3);
    // The smaller of the two limits wins: a long ribbon gets folds of 0.7 h, a short one 0.12 w,
    // so the tails never take over the band.
    const float fold = std::min(w * 0.12f, h * 0.7f);
    for (int side = -1; side <= 1; side += 2) {
        const float edge = side < 0 ? 0 : w, in = side < 0 ? fold : w - fold;
        // The last point is moved inwards by 0.4 fold, on either side, which cuts the notch of a
        // ribbon's tail.
        fill(c,
             polygon({Vec{edge, h * 0.25f}, Vec{in, h * 0.25f}, Vec{in, h}, Vec{edge, h},
                      Vec{edge + side * -fold * 0.4f, h * 0.62f}}),
             col.darker(0.3f));
    }
    // The band starts at 0.6 fold while the tails reach in to a full fold, so it overlaps them and
    // must be painted afterwards.
    const Shape band = roundRect(fold * 0.6f, 0, w - fold * 1.2f, h * 0.8f, h * 0.12f);
    fillOutlined(c, band, Paint::vertical(col.lighter(0.25f), col.darker(0.1f), 0, h * 0.8f), outlineFor(col),
                 std::max(1.5f, h * 0.04f));
    fill(c, roundRect(fold, h * 0.1f, w - fold * 2, h * 0.06f, h * 0.03f), Color{1, 1, 1, 0.35f});
    if (const char* word = bannerWord(r))
        drawBannerWord(c, word, w * 0.5f, h * 0.42f, h * 0.4f, w - fold * 3, Color::rgb(0xffd23a));
}

void drawGauge(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    const float line = std::max(1.0f, h * 0.12f);
    const bool frame = r.has("frame") || r.has("bg") || r.has("base") || r.has("back") || r.has("waku");
    // The frame and the filling use the same track, so two pictures of equal size line up when one
    // is laid over the other.
    const Shape track = roundRect(line, line, w - 2 * line, h - 2 * line, (h - 2 * line) * 0.5f);
    if (frame) {
        fill(c, grown(track, line), Color::rgb(0x10141f));
        fill(c, track, Paint::vertical(Color::rgb(0x2a2f40), Color::rgb(0x3c4358), 0, h));
        fill(c, subtract(grown(track, line * 0.5f), track), Color::rgb(0xd9e0ee, 0.8f));
        return;
    }
    Color col = Color::rgb(0xffc53a);  // the action gauge
    // Later tests override earlier ones, so the order sets the priority: a name with both hp and
    // enemy ends up red, not green.
    if (r.has("hp") || r.has("life")) col = Color::rgb(0x4fd16a);
    if (r.has("exp")) col = Color::rgb(0x4aa8ff);
    if (r.has("fever")) col = Color::rgb(0xff5fa8);
    if (r.has("enemy") || r.has("boss")) col = Color::rgb(0xf0553a);
    fill(c, track, Paint::vertical(col.lighter(0.35f), col.darker(0.2f), 0, h));
    fill(c, intersect(track, roundRect(0, line, w, (h - 2 * line) * 0.4f, 0)), Color{1, 1, 1, 0.35f});
}

void drawRankPlate(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height();
    const int place = r.number(0, 11);
    // A medal needs exactly one number from 1 to 3. A name with two numbers, such as a range from
    // 1 to 3, gets the ordinary plate, and the check also keeps the index into kMedals in bounds.
    const bool top3 = place >= 1 && place <= 3 && r.numbers.size() == 1;
    static const uint32_t kMedals[] = {0xf2bf2c, 0xc6cdd6, 0xc4804a};
    const Color medal = top3 ? Color::rgb(kMedals[place - 1])
                             : (r.has("under") ? Color::rgb(0x8a90a0) : Color::rgb(0x5d8fd8));
    const Shape plate = roundRect(2, 2, w - 4, h - 4, h * 0.2f);
    fill(c, grown(plate, 1.5f), outlineFor(medal));
    fill(c, plate,
         Paint::vertical(medal.mix(Color{1, 1, 1, 1}, 0.65f), medal.mix(Color{1, 1, 1, 1}, 0.35f), 0, h));
    // Side 0.8 h with radius 0.4 h makes this a circle, centred at (0.5 h, 0.5 h), where the
    // emblem goes next.
    fill(c, roundRect(h * 0.1f, h * 0.1f, h * 0.8f, h * 0.8f, h * 0.4f),
         Paint::vertical(medal.lighter(0.3f), medal, 0, h));
    if (top3) {
        drawEmblem(c, Emblem::Crown, h * 0.5f, h * 0.5f, h * 0.62f, medal.lighter(0.2f));
    } else {
        drawEmblem(c, Emblem::Star, h * 0.5f, h * 0.5f, h * 0.5f, Color{1, 1, 1, 1});
    }
}

void drawMarker(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    // The disabled state stands for an unlit marker and changes stars and dots; arrows ignore it
    // and take their colour from their direction.
    const bool lit = r.state != ButtonState::Disabled;
    if (r.kind == Kind::Star) {
        const Color gold = lit ? Color::rgb(0xffd23a) : Color::rgb(0x6a6e7a);
        const Shape st = star(w * 0.5f, h * 0.53f, s * 0.46f, s * 0.21f, 5);
        fillOutlined(c, st, Paint::vertical(gold.lighter(0.3f), gold.darker(0.1f), 0, h), outlineFor(gold),
                     std::max(1.0f, s * 0.05f));
        return;
    }
    if (r.kind == Kind::Arrow) {
        // An arrow points up unless its name has down.
        const bool up = !r.has("down");
        drawEmblem(c, up ? Emblem::UpArrow : Emblem::DownArrow, w * 0.5f, h * 0.5f, s,
                   up ? Color::rgb(0x5ee06a) : Color::rgb(0xf0553a));
        return;
    }
    const Color col = lit ? Color::rgb(0xffffff) : Color::rgb(0x59607a);
    fillOutlined(c, circle(w * 0.5f, h * 0.5f, s * 0.38f), Paint::solid(col),
                 lit ? Color::rgb(0x3f86e8) : Color::rgb(0x2a2f40), std::max(1.0f, s * 0.08f));
}

void drawFrameIcon(Canvas& c, const ArtRequest& r) {
    const float w = c.width(), h = c.height(), s = std::min(w, h);
    const float line = std::max(2.0f, s * 0.05f);
    const Shape outer = roundRect(line, line, w - 2 * line, h - 2 * line, s * 0.16f);
    if (r.kind == Kind::SelectFrame) {
        Color col = Color::rgb(0xff4d5a);
        // The result is ignored on purpose of the default: the red set above stays when the name
        // has no colour word, which relies on colorFromWords() leaving col alone in that case.
        colorFromWords(r.stem, &col);
        // Both rings leave the middle empty so that the icon beneath stays visible. The pale glow
        // is 2.5 lines wide, and the solid ring painted over it is one line.
        fill(c, subtract(grown(outer, line), grown(outer, -line * 1.5f)), col.lighter(0.5f).withAlpha(0.5f));
        fill(c, subtract(outer, grown(outer, -line)), col);
        return;
    }
    // A rarity below 1, such as 0 for an unrated icon, is treated as 1.
    const int rarity = std::max(1, r.rarity);
    const Color col = rarityColor(rarity);
    fill(c, grown(outer, line * 0.6f), outlineFor(col));
    if (rarity >= 5) {
        for (int i = 0; i < 6; ++i) {
            // The extra pixel makes neighbouring strips overlap, so rounding leaves no gap between
            // them, and the intersection keeps them inside the rounded frame.
            fill(c, intersect(outer, roundRect(0, h * i / 6.0f, w, h / 6.0f + 1, 0)),
                 Color::hsv(i * 55.0f, 0.55f, 1));
        }
    } else {
        fill(c, outer, Paint::vertical(col.lighter(0.35f), col.darker(0.15f), 0, h));
    }
    const Shape inner = grown(outer, -line * 1.6f);
    fill(c, inner, Paint::radial(Color::rgb(0x3a4466), Color::rgb(0x1c2236), w * 0.5f, h * 0.4f, s * 0.6f));
    // Sparkles start at rarity 4, so rainbow frames have them too. They come after the dark inner
    // panel, which would otherwise cover them.
    if (rarity >= 4) {
        for (const Vec v : {Vec{0.2f, 0.2f}, Vec{0.82f, 0.3f}, Vec{0.74f, 0.84f}}) {
            fill(c, star(w * v.x, h * v.y, s * 0.08f, s * 0.025f, 4), Color{1, 1, 0.85f, 0.9f});
        }
    }
}

}  // namespace artgen
