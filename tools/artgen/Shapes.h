#pragma once

#include <functional>
#include <vector>

#include "Canvas.h"
#include "Color.h"

namespace artgen {

struct Vec {
    float x = 0, y = 0;
};

// A shape is a signed distance (negative inside, in pixels) with a bounding box; edges are
// anti-aliased from the distance, and outlines come from growing the same shape.
struct Shape {
    std::function<float(float, float)> distance;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Shape circle(float cx, float cy, float r);
Shape ellipse(float cx, float cy, float rx, float ry);
Shape roundRect(float x, float y, float w, float h, float radius);
Shape capsule(float ax, float ay, float bx, float by, float r);
Shape polygon(std::vector<Vec> points);
Shape ring(float cx, float cy, float r, float thickness);
// A regular star with `points` tips, pointing up.
Shape star(float cx, float cy, float outer, float inner, int points, float rotationDeg = 0);

Shape unite(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape grown(const Shape& s, float by);
// Rotates `s` about (cx, cy), clockwise on screen.
Shape rotated(const Shape& s, float cx, float cy, float degrees);

// How a shape is coloured: one colour, a vertical gradient or a radial one.
struct Paint {
    enum Kind { Solid, Vertical, Radial } kind = Solid;
    Color a, b;
    float p0 = 0, p1 = 1, cx = 0, cy = 0;

    static Paint solid(const Color& c);
    static Paint vertical(const Color& top, const Color& bottom, float y0, float y1);
    static Paint radial(const Color& inner, const Color& outer, float cx, float cy, float r);
    Color at(float x, float y) const;
};

void fill(Canvas& canvas, const Shape& shape, const Paint& paint);
void fill(Canvas& canvas, const Shape& shape, const Color& color);
// The cartoon look used everywhere: an outline, the body, then a soft top-left gloss.
void fillOutlined(Canvas& canvas, const Shape& shape, const Paint& paint, const Color& outline, float width);
// Keeps only what lies inside `shape` (soft-edged), for pictures cut to a rounded card.
void clipTo(Canvas& canvas, const Shape& shape);
void gloss(Canvas& canvas, const Shape& shape, float strength = 0.35f);
// A soft dark ellipse under a figure.
void dropShadow(Canvas& canvas, float cx, float cy, float rx, float ry, float alpha = 0.28f);

}  // namespace artgen
