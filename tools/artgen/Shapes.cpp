/*
 * Builds shapes as signed distance functions and paints them on a canvas. The makers return a
 * function with its bounding box, and the combining functions wrap copies of the functions they
 * are given, so shapes nest freely and do not depend on their sources' lifetime. Nothing is drawn
 * until fill() asks the distance at pixel centres inside the box and turns it into coverage. A box
 * that is too small would therefore cut the shape off, and one that is too large only costs time.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

Shape boxed(std::function<float(float, float)> d, float x0, float y0, float x1, float y1) {
    return Shape{std::move(d), x0, y0, x1, y1};
}

}  // namespace

Shape circle(float cx, float cy, float r) {
    return boxed([=](float x, float y) { return length(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r,
                 cy + r);
}

Shape ellipse(float cx, float cy, float rx, float ry) {
    rx = std::max(rx, 0.01f);
    ry = std::max(ry, 0.01f);
    return boxed(
        [=](float x, float y) {
            const float px = x - cx, py = y - cy;
            const float k0 = length(px / rx, py / ry);
            const float k1 = length(px / (rx * rx), py / (ry * ry));
            // An approximate distance: k0 is 1 on the outline, and k1 brings the result back to
            // pixels. With rx=10 and ry=5, a point 12 right of the centre gives k0=1.2, k1=0.12
            // and 1.2*0.2/0.12 = 2. At the centre k1 is 0, so the shorter radius is used instead.
            return k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
        },
        cx - rx, cy - ry, cx + rx, cy + ry);
}

Shape roundRect(float x, float y, float w, float h, float radius) {
    // A radius over half the shorter side is cut down: 40 x 20 with radius 50 gets 10, leaving
    // hx=10 and hy=0. w and h must not be negative, as std::clamp needs its bounds in order.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f, cy = y + h * 0.5f, hx = w * 0.5f - r, hy = h * 0.5f - r;
    return boxed(
        [=](float px, float py) {
            const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
            return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        },
        x, y, x + w, y + h);
}

Shape capsule(float ax, float ay, float bx, float by, float r) {
    return boxed(
        [=](float px, float py) {
            const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
            const float len2 = bax * bax + bay * bay;
            // h is the place of the nearest point along the segment, 0 at a and 1 at b. When both
            // ends coincide the division is skipped and the capsule is a circle.
            const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
            return length(pax - bax * h, pay - bay * h) - r;
        },
        std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r);
}

Shape polygon(std::vector<Vec> pts) {
    // With no points the box stays inverted, so fill() visits no pixel.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec& p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return boxed(
        [pts](float px, float py) {
            float best = 1e18f;
            bool inside = false;
            // j trails i by one and starts at the last point, which closes the outline.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Vec& a = pts[i];
                const Vec& b = pts[j];
                const float ex = b.x - a.x, ey = b.y - a.y, wx = px - a.x, wy = py - a.y;
                const float len2 = ex * ex + ey * ey;
                const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
                const float dx = wx - ex * h, dy = wy - ey * h;
                best = std::min(best, dx * dx + dy * dy);
                // Even-odd test: each edge crossed by a ray to the right flips `inside`. Using the
                // same > for both ends counts a vertex shared by two edges correctly and skips
                // horizontal edges, so the division is never by zero.
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            const float d = std::sqrt(best);
            return inside ? -d : d;
        },
        x0, y0, x1, y1);
}

Shape ring(float cx, float cy, float r, float thickness) {
    // The band is centred on r: r=20 with thickness 4 covers radii 18 to 22.
    const float half = thickness * 0.5f;
    return boxed([=](float x, float y) { return std::fabs(length(x - cx, y - cy) - r) - half; },
                 cx - r - half, cy - r - half, cx + r + half, cy + r + half);
}

Shape star(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float ang = (rotationDeg - 90.0f) * kPi / 180.0f + i * kPi / points;
        // Tips and notches alternate, beginning with a tip; -90 degrees is up because y grows
        // downwards. Five points give ten corners 36 degrees apart.
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
    }
    return polygon(std::move(pts));
}

Shape unite(const Shape& a, const Shape& b) {
    auto da = a.distance, db = b.distance;
    return boxed([=](float x, float y) { return std::min(da(x, y), db(x, y)); }, std::min(a.x0, b.x0),
                 std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1));
}

Shape intersect(const Shape& a, const Shape& b) {
    auto da = a.distance, db = b.distance;
    return boxed([=](float x, float y) { return std::max(da(x, y), db(x, y)); }, std::max(a.x0, b.x0),
                 std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1));
}

Shape subtract(const Shape& a, const Shape& b) {
    auto da = a.distance, db = b.distance;
    // Negating b's distance turns it inside out, so the maximum keeps the part of a outside b.
    // Cutting never enlarges a, so its box still holds.
    return boxed([=](float x, float y) { return std::max(da(x, y), -db(x, y)); }, a.x0, a.y0, a.x1, a.y1);
}

// Subtracting `by` moves the edge outwards by that many pixels; a negative value shrinks the
// shape, as gloss() does.
Shape grown(const Shape& s, float by) {
    auto d = s.distance;
    return boxed([=](float x, float y) { return d(x, y) - by; }, s.x0 - by, s.y0 - by, s.x1 + by, s.y1 + by);
}

Shape rotated(const Shape& s, float cx, float cy, float degrees) {
    const float rad = degrees * kPi / 180.0f, c = std::cos(rad), sn = std::sin(rad);
    auto d = s.distance;
    // The box of the rotated box's corners.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec p : {Vec{s.x0, s.y0}, Vec{s.x1, s.y0}, Vec{s.x0, s.y1}, Vec{s.x1, s.y1}}) {
        const float rx = cx + (p.x - cx) * c - (p.y - cy) * sn, ry = cy + (p.x - cx) * sn + (p.y - cy) * c;
        x0 = std::min(x0, rx), y0 = std::min(y0, ry), x1 = std::max(x1, rx), y1 = std::max(y1, ry);
    }
    return boxed(
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            // The point is turned back by the opposite angle and looked up in the unrotated shape,
            // so the distances stay in pixels.
            return d(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
        },
        x0, y0, x1, y1);
}

Paint Paint::solid(const Color& c) {
    Paint p;
    p.a = p.b = c;
    return p;
}

Paint Paint::vertical(const Color& top, const Color& bottom, float y0, float y1) {
    Paint p;
    p.kind = Vertical;
    p.a = top, p.b = bottom, p.p0 = y0, p.p1 = y1;
    return p;
}

Paint Paint::radial(const Color& inner, const Color& outer, float cx, float cy, float r) {
    Paint p;
    p.kind = Radial;
    // The lower limit on r keeps at() from dividing by zero.
    p.a = inner, p.b = outer, p.cx = cx, p.cy = cy, p.p1 = std::max(r, 0.01f);
    return p;
}

Color Paint::at(float x, float y) const {
    switch (kind) {
        case Vertical: {
            const float span = p1 - p0;
            // With p0=10 and p1=30, y=15 gives a mix of 0.25; a zero span gives 0 instead of a
            // division by zero.
            return a.mix(b, span != 0 ? std::clamp((y - p0) / span, 0.0f, 1.0f) : 0.0f);
        }
        case Radial:
            return a.mix(b, std::clamp(length(x - cx, y - cy) / p1, 0.0f, 1.0f));
        default:
            return a;
    }
}

void fill(Canvas& canvas, const Shape& shape, const Paint& paint) {
    // The extra pixel on each side leaves room for the soft edge, and the limits keep blend()
    // inside the canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.x0 - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.y0 - 1)));
    const int x1 = std::min(canvas.width() - 1, static_cast<int>(std::ceil(shape.x1 + 1)));
    const int y1 = std::min(canvas.height() - 1, static_cast<int>(std::ceil(shape.y1 + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Coverage is full from half a pixel inside the edge, 0.5 for a pixel centre right on
            // it, and none from half a pixel outside.
            const float coverage = std::clamp(0.5f - shape.distance(px, py), 0.0f, 1.0f);
            if (coverage > 0) canvas.blend(x, y, paint.at(px, py), coverage);
        }
    }
}

void fill(Canvas& canvas, const Shape& shape, const Color& color) {
    fill(canvas, shape, Paint::solid(color));
}

void fillOutlined(Canvas& canvas, const Shape& shape, const Paint& paint, const Color& outline, float width) {
    // The outline is the whole grown shape laid under the body, not a band around it, so the body
    // must be drawn second.
    if (width > 0) fill(canvas, grown(shape, width), outline);
    fill(canvas, shape, paint);
}

void clipTo(Canvas& canvas, const Shape& shape) {
    // Runs over the whole canvas, not just the shape's box, since the pixels outside must be
    // scaled down too.
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float keep = std::clamp(0.5f - shape.distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
            if (keep < 1) canvas.scalePixel(x, y, keep);
        }
    }
}

void gloss(Canvas& canvas, const Shape& shape, float strength) {
    const float w = shape.x1 - shape.x0, h = shape.y1 - shape.y0;
    // For a 100 x 50 box at the origin the spot sits at 38,13 with radii 30 and 9; the shape is
    // shrunk by 3 so that the highlight keeps clear of its edge.
    const Shape spot = ellipse(shape.x0 + w * 0.38f, shape.y0 + h * 0.26f, w * 0.3f, h * 0.18f);
    fill(canvas, intersect(grown(shape, -std::min(w, h) * 0.06f), spot), Color{1, 1, 1, strength});
}

void dropShadow(Canvas& canvas, float cx, float cy, float rx, float ry, float alpha) {
    // The fade is measured with rx in every direction: with rx=40 and ry=10 it has run its full
    // length at the left and right ends, but only a quarter at the top and bottom.
    fill(canvas, ellipse(cx, cy, rx, ry),
         Paint::radial(Color{0, 0, 0, alpha}, Color{0, 0, 0, 0}, cx, cy, rx));
}

}  // namespace artgen
