/*
 * Draws text as thick strokes, with no font file. Each character is looked up as a short string of
 * grid points, parsed into strokes, and drawn as a chain of round-ended capsules that overlap at
 * the joints. drawText() fixes the scale, the stroke radius and the left edge once, then runs the
 * same glyph pass for the outline and for the fill. textWidth() uses the same letter spacing as
 * the drawing, so the two must change together.
 */
#include "StrokeFont.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "Shapes.h"

namespace artgen {

namespace {

// Glyphs on a 4 x 6 grid (y down); strokes separated by '|', points by ' '.
const char* glyph(char c) {
    // Lower case shares the capitals' strokes. The cast is needed because toupper is undefined for
    // negative char values.
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'A':
            return "0,6 2,0 4,6|1,4 3,4";
        case 'B':
            return "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6";
        case 'C':
            return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5";
        case 'D':
            return "0,0 0,6 2,6 4,4 4,2 2,0 0,0";
        case 'E':
            return "4,0 0,0 0,6 4,6|0,3 3,3";
        case 'F':
            return "4,0 0,0 0,6|0,3 3,3";
        case 'G':
            return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3 2,3";
        case 'H':
            return "0,0 0,6|4,0 4,6|0,3 4,3";
        case 'I':
            return "1,0 3,0|2,0 2,6|1,6 3,6";
        case 'J':
            return "4,0 4,5 3,6 1,6 0,5";
        case 'K':
            return "0,0 0,6|4,0 0,4|1,3 4,6";
        case 'L':
            return "0,0 0,6 4,6";
        case 'M':
            return "0,6 0,0 2,3 4,0 4,6";
        case 'N':
            return "0,6 0,0 4,6 4,0";
        case 'O':
            return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
        case 'P':
            return "0,6 0,0 3,0 4,1 4,2 3,3 0,3";
        case 'Q':
            return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2,4 4,6";
        case 'R':
            return "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6";
        case 'S':
            return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
        case 'T':
            return "0,0 4,0|2,0 2,6";
        case 'U':
            return "0,0 0,5 1,6 3,6 4,5 4,0";
        case 'V':
            return "0,0 2,6 4,0";
        case 'W':
            return "0,0 1,6 2,3 3,6 4,0";
        case 'X':
            return "0,0 4,6|4,0 0,6";
        case 'Y':
            return "0,0 2,3 4,0|2,3 2,6";
        case 'Z':
            return "0,0 4,0 0,6 4,6";
        case '0':
            return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
        case '1':
            return "1,1 2,0 2,6|1,6 3,6";
        case '2':
            return "0,1 1,0 3,0 4,1 4,2 0,6 4,6";
        case '3':
            return "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5|1,3 3,3";
        case '4':
            return "3,6 3,0 0,4 4,4";
        case '5':
            return "4,0 0,0 0,3 3,3 4,4 4,5 3,6 0,6";
        case '6':
            return "3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3";
        case '7':
            return "0,0 4,0 1,6";
        case '8':
            return "1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3|1,3 0,2 0,1 1,0";
        case '9':
            return "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 1,6";
        case '+':
            return "2,1 2,5|0,3 4,3";
        case '-':
            return "0,3 4,3";
        case '!':
            return "2,0 2,4|2,6 2,6";
        case '?':
            return "0,1 1,0 3,0 4,1 4,2 2,3 2,4|2,6 2,6";
        case '.':
            return "2,6 2,6";
        default:
            return "";
    }
}

constexpr float kAdvance = 6.0f;  // grid units per letter, gap included

struct Stroke {
    std::vector<Vec> points;
};

std::vector<Stroke> parse(const char* spec) {
    // An empty spec leaves one stroke without points, so a space or an unknown character draws
    // nothing yet still takes up its cell.
    std::vector<Stroke> strokes(1);
    for (const char* p = spec; *p;) {
        if (*p == '|') {
            strokes.emplace_back();
            ++p;
        } else if (*p == ' ') {
            ++p;
        } else {
            int x = 0, y = 0, used = 0;
            // %n is not counted in the result, hence 2; it tells how far to advance. Text that
            // does not parse ends the glyph, since p would otherwise stand still.
            if (std::sscanf(p, "%d,%d%n", &x, &y, &used) != 2) break;
            strokes.back().points.push_back({static_cast<float>(x), static_cast<float>(y)});
            p += used;
        }
    }
    return strokes;
}

void drawGlyphs(Canvas& canvas, const std::string& text, float left, float top, float unit, float radius,
                float slant, const Color& color) {
    for (size_t i = 0; i < text.size(); ++i) {
        const float gx = left + i * kAdvance * unit;
        for (const Stroke& s : parse(glyph(text[i]))) {
            for (size_t k = 0; k < s.points.size(); ++k) {
                // The last point is paired with itself, which keeps the index in range and draws a
                // dot.
                const Vec a = s.points[k], b = s.points[k + 1 < s.points.size() ? k + 1 : k];
                // The shift grows with height above the baseline: y=6 stays put, and y=0 moves
                // right by the text height times slant.
                auto px = [&](const Vec& v) { return gx + v.x * unit + (6 - v.y) * unit * slant; };
                fill(canvas, capsule(px(a), top + a.y * unit, px(b), top + b.y * unit, radius), color);
            }
        }
    }
}

}  // namespace

float textWidth(const std::string& text, float height) {
    // size() - 1 would wrap round for an empty text.
    if (text.empty()) return 0;
    const float unit = height / 6.0f;
    // The last letter counts without its gap: 4 letters take 3*6+4 = 22 units, or 88 pixels at
    // height 24.
    return ((text.size() - 1) * kAdvance + 4) * unit;
}

void drawText(Canvas& canvas, const std::string& text, float cx, float cy, float height, float maxWidth,
              const TextStyle& style) {
    float h = height;
    const float w = textWidth(text, h);
    // Width is proportional to height, so one scaling is enough: 88 pixels with a limit of 44
    // brings height 24 down to 12. A limit of 0 or less means none.
    if (maxWidth > 0 && w > maxWidth) h *= maxWidth / w;
    // The lower limit keeps the strokes of very small text from fading away.
    const float unit = h / 6.0f, radius = std::max(0.6f, h * style.weight * 0.5f);
    // Half the slant's shift is taken off to keep the text centred: height 24 with slant 0.2 leans
    // 4.8 at the top, so the left edge moves back 2.4.
    const float left = cx - textWidth(text, h) * 0.5f - h * style.slant * 0.5f, top = cy - h * 0.5f;
    // The outline pass covers the whole text first, so that no letter's outline falls on its
    // neighbour's body.
    if (style.outlineWidth > 0) {
        drawGlyphs(canvas, text, left, top, unit, radius + style.outlineWidth, style.slant, style.outline);
    }
    drawGlyphs(canvas, text, left, top, unit, radius, style.slant, style.fill);
}

}  // namespace artgen
