// Enemy families (slime, bat, golem, wolf, mushroom, ghost, bird, crab, knight, dragon), each
// a silhouette of its own, coloured by the member's element; bosses get a crown and a glow.
#include <cmath>

#include "Palette.h"
#include "Random.h"
#include "art/Drawing.h"

namespace artgen {

namespace {

// Draws an enemy as a stack of simple shapes laid from back to front, so that later shapes hide
// the joins of earlier ones. drawEnemy picks a family function from a table by the enemy's number,
// settles colour and coordinate space, and hands them over through a Pen. Families place parts in
// design units, with x measured from the centre line and y growing downward, and Space converts
// these for the canvas. Pen::part shades and outlines a shape, while plain fill leaves the outline
// off. The Pen holds references, so canvas and space must outlive it.
struct Pen {
    Canvas& c;
    const Space& s;
    float line;
    void part(const Shape& shape, const Color& col) const {
        // The gradient runs over the shape's own height, so a small part gets the same full
        // light-to-dark range as a large one.
        fillOutlined(c, shape, Paint::vertical(col.lighter(0.18f), col.darker(0.18f), shape.y0, shape.y1),
                     outlineFor(col), line);
    }
};

// A jelly mound: flat-bottomed and round-topped, with bubbles floating inside.
void slime(const Pen& p, const Color& col) {
    const Space& s = p.s;
    // The ellipse reaches from y 38 to 118; the rectangle ends at 36 + 52 = 88 and cuts it there,
    // which gives the flat base.
    const Shape mound = intersect(ellipse(s.x(0), s.y(78), s.d(38), s.d(40)),
                                  roundRect(s.x(-40), s.y(36), s.d(80), s.d(52), 0));
    const Shape body = unite(mound, roundRect(s.x(-38), s.y(76), s.d(76), s.d(12), s.d(6)));
    p.part(body, col.withAlpha(0.95f));
    for (const Vec v : {Vec{-20, 66}, Vec{24, 58}, Vec{14, 78}}) {
        fill(p.c, circle(s.x(v.x), s.y(v.y), s.d(3.2f)), col.lighter(0.55f).withAlpha(0.7f));
    }
    gloss(p.c, body, 0.4f);
    drawEyes(p.c, s.x(0), s.y(62), s.d(9), s.d(4.2f), false);
    // Taking the upper ellipse away leaves a smile, which on the centre line runs from y 74 to 77.
    fill(p.c, subtract(ellipse(s.x(0), s.y(73), s.d(7), s.d(4)), ellipse(s.x(0), s.y(70), s.d(8), s.d(4))),
         Color::rgb(0x40202a));
}

void bat(const Pen& p, const Color& col) {
    const Space& s = p.s;
    // Multiplying x by side mirrors one set of points about the centre line. Wings and ears come
    // before the body so that it covers their inner ends.
    for (int side = -1; side <= 1; side += 2) {
        p.part(polygon({s.p(side * 12, 50), s.p(side * 46, 34), s.p(side * 40, 58), s.p(side * 44, 70),
                        s.p(side * 28, 64), s.p(side * 16, 70)}),
               col.darker(0.25f));
        p.part(polygon({s.p(side * 6, 44), s.p(side * 16, 26), s.p(side * 18, 46)}), col);
    }
    const Shape body = circle(s.x(0), s.y(56), s.d(17));
    p.part(body, col);
    drawEyes(p.c, s.x(0), s.y(54), s.d(7), s.d(3.4f), true);
    for (int side = -1; side <= 1; side += 2) {
        fill(p.c, polygon({s.p(side * 4, 63), s.p(side * 2, 68), s.p(side * 0.5f, 63)}), Color{1, 1, 1, 1});
    }
}

void golem(const Pen& p, const Color& col) {
    const Space& s = p.s;
    const Color stone = col.mix(Color::rgb(0x8a8578), 0.55f);
    for (int side = -1; side <= 1; side += 2) {
        // roundRect takes a left edge, so half the width is subtracted after mirroring: the arms
        // span 21 to 39 and -39 to -21.
        p.part(roundRect(s.x(side * 30 - 9), s.y(48), s.d(18), s.d(34), s.d(6)), stone.darker(0.1f));
        p.part(roundRect(s.x(side * 12 - 8), s.y(80), s.d(16), s.d(14), s.d(4)), stone.darker(0.15f));
    }
    const Shape body = polygon({s.p(-24, 42), s.p(24, 42), s.p(28, 84), s.p(-28, 84)});
    p.part(body, stone);
    p.part(roundRect(s.x(-13), s.y(22), s.d(26), s.d(22), s.d(5)), stone.lighter(0.05f));
    fill(p.c, polygon({s.p(-10, 56), s.p(-2, 62), s.p(-8, 70)}), stone.darker(0.35f));  // cracks
    fill(p.c, polygon({s.p(12, 50), s.p(16, 58), s.p(8, 60)}), stone.darker(0.35f));
    for (int side = -1; side <= 1; side += 2) {
        fill(p.c, circle(s.x(side * 6), s.y(32), s.d(3.2f)), col.lighter(0.5f));
        fill(p.c, circle(s.x(side * 6), s.y(32), s.d(1.6f)), Color{1, 1, 1, 1});
    }
    fill(p.c, circle(s.x(0), s.y(62), s.d(5)), col.lighter(0.3f));
}

void wolf(const Pen& p, const Color& col) {
    const Space& s = p.s;
    p.part(rotated(ellipse(s.x(30), s.y(58), s.d(6), s.d(16)), s.x(30), s.y(58), 40),
           col.darker(0.1f));  // tail
    for (int i = 0; i < 4; ++i) {
        p.part(roundRect(s.x(-24 + i * 13), s.y(72), s.d(7), s.d(20), s.d(3)), col.darker(0.2f));
    }
    const Shape body = ellipse(s.x(4), s.y(68), s.d(28), s.d(14));
    p.part(body, col);
    p.part(polygon({s.p(-30, 36), s.p(-24, 22), s.p(-18, 36)}), col);
    p.part(polygon({s.p(-14, 36), s.p(-8, 22), s.p(-4, 38)}), col);
    // Skull and muzzle are joined before drawing, so one outline runs round both; two separate
    // parts would show a line across the face.
    const Shape head = unite(circle(s.x(-16), s.y(46), s.d(14)), ellipse(s.x(-30), s.y(52), s.d(10), s.d(7)));
    p.part(head, col);
    fill(p.c, ellipse(s.x(-30), s.y(54), s.d(8), s.d(4.5f)), col.lighter(0.45f));
    fill(p.c, circle(s.x(-38), s.y(50), s.d(2.4f)), Color::rgb(0x221c22));
    drawEyes(p.c, s.x(-17), s.y(44), s.d(5), s.d(2.6f), true);
}

void mushroom(const Pen& p, const Color& col) {
    const Space& s = p.s;
    p.part(roundRect(s.x(-14), s.y(52), s.d(28), s.d(38), s.d(10)), Color::rgb(0xf3e6cc));
    // Cutting the ellipse at y 20 + 34 = 54, its own centre, keeps the upper half as a dome. The
    // stem starts at 52, so the cap overlaps it by 2 units and no gap shows.
    const Shape cap = intersect(ellipse(s.x(0), s.y(54), s.d(38), s.d(30)),
                                roundRect(s.x(-40), s.y(20), s.d(80), s.d(34), 0));
    p.part(cap, col);
    for (const Vec v : {Vec{-20, 42}, Vec{6, 34}, Vec{22, 46}, Vec{-4, 46}}) {
        fill(p.c, circle(s.x(v.x), s.y(v.y), s.d(5)), Color{1, 1, 1, 0.92f});
    }
    drawEyes(p.c, s.x(0), s.y(66), s.d(6), s.d(3), false);
    fill(p.c, ellipse(s.x(0), s.y(76), s.d(3), s.d(2)), Color::rgb(0x6a3040));
}

void ghost(const Pen& p, const Color& col) {
    const Space& s = p.s;
    const Color pale = col.mix(Color{1, 1, 1, 1}, 0.55f).withAlpha(0.9f);
    std::vector<Vec> pts = {s.p(-26, 50)};
    // Builds the wavy hem from left to right: x goes from -26 to -26 + 8 * 6.5 = 26, the width of
    // the head circle, with even points at y 90 and odd ones at 82. That makes five tips with four
    // notches.
    for (int i = 0; i <= 8; ++i) pts.push_back(s.p(-26 + i * 6.5f, (i % 2) ? 82 : 90));
    pts.push_back(s.p(26, 50));
    const Shape body = unite(circle(s.x(0), s.y(48), s.d(26)), polygon(pts));
    p.part(body, pale);
    for (int side = -1; side <= 1; side += 2) {
        p.part(ellipse(s.x(side * 30), s.y(62), s.d(6), s.d(9)), pale);
    }
    fill(p.c, ellipse(s.x(-9), s.y(46), s.d(4.5f), s.d(7)), Color::rgb(0x2a2233));
    fill(p.c, ellipse(s.x(9), s.y(46), s.d(4.5f), s.d(7)), Color::rgb(0x2a2233));
    fill(p.c, ellipse(s.x(0), s.y(62), s.d(5), s.d(6)), Color::rgb(0x2a2233));
}

void bird(const Pen& p, const Color& col) {
    const Space& s = p.s;
    for (int side = -1; side <= 1; side += 2) {
        fill(p.c, capsule(s.x(side * 8), s.y(78), s.x(side * 9), s.y(92), s.d(1.8f)), Color::rgb(0xe49a2a));
    }
    p.part(polygon({s.p(-2, 16), s.p(6, 26), s.p(10, 14), s.p(14, 28)}), col.hueShifted(30));  // crest
    const Shape body = ellipse(s.x(0), s.y(56), s.d(26), s.d(26));
    p.part(body, col);
    fill(p.c, ellipse(s.x(0), s.y(66), s.d(16), s.d(14)), col.lighter(0.5f));
    // The bird faces left, with beak and eyes left of the centre line, so its one wing sits on the
    // right.
    p.part(rotated(ellipse(s.x(24), s.y(58), s.d(10), s.d(18)), s.x(24), s.y(58), -25), col.darker(0.15f));
    p.part(polygon({s.p(-22, 48), s.p(-38, 54), s.p(-22, 58)}), Color::rgb(0xf2b23a));
    drawEyes(p.c, s.x(-6), s.y(46), s.d(7), s.d(3), true);
}

void crab(const Pen& p, const Color& col) {
    const Space& s = p.s;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            p.part(capsule(s.x(side * (18 + i * 6)), s.y(72), s.x(side * (28 + i * 6)), s.y(88), s.d(2.5f)),
                   col.darker(0.2f));
        }
        p.part(capsule(s.x(side * 22), s.y(60), s.x(side * 34), s.y(44), s.d(4)), col);
        // The notch is a triangle with its tip at the claw's centre and its wide side above the
        // circle, which leaves two pincers open at the top.
        p.part(subtract(circle(s.x(side * 36), s.y(36), s.d(11)),
                        polygon({s.p(side * 36, 36), s.p(side * 50, 22), s.p(side * 26, 22)})),
               col);
        fill(p.c, capsule(s.x(side * 8), s.y(52), s.x(side * 10), s.y(40), s.d(1.8f)), outlineFor(col));
        fill(p.c, circle(s.x(side * 10), s.y(38), s.d(4.5f)), Color{1, 1, 1, 1});
        fill(p.c, circle(s.x(side * 10), s.y(38.5f), s.d(2.4f)), Color::rgb(0x221c22));
    }
    // Drawn after the limbs so that it covers the feet of the eye stalks and the inner legs.
    const Shape shell = ellipse(s.x(0), s.y(66), s.d(26), s.d(16));
    p.part(shell, col);
    gloss(p.c, shell, 0.3f);
}

void knight(const Pen& p, const Color& col) {
    const Space& s = p.s;
    const Color steel = Color::rgb(0xb8c2cf).mix(col, 0.25f);
    for (int side = -1; side <= 1; side += 2) {
        p.part(roundRect(s.x(side * 10 - 6), s.y(78), s.d(12), s.d(16), s.d(3)), steel.darker(0.2f));
    }
    p.part(polygon({s.p(30, 18), s.p(35, 18), s.p(35, 70), s.p(30, 70)}), Color::rgb(0xe3e8ee));  // sword
    p.part(roundRect(s.x(24), s.y(66), s.d(17), s.d(4), s.d(2)), col);
    const Shape body = roundRect(s.x(-20), s.y(46), s.d(40), s.d(36), s.d(8));
    p.part(body, steel);
    fill(p.c, intersect(body, roundRect(s.x(-5), s.y(46), s.d(10), s.d(36), 0)), col);
    // Dome and face guard share a half width of 16, so their sides meet flush where the circle is
    // widest, at y 34.
    const Shape helm =
        unite(circle(s.x(0), s.y(34), s.d(16)), roundRect(s.x(-16), s.y(34), s.d(32), s.d(14), s.d(3)));
    p.part(helm, steel.lighter(0.1f));
    fill(p.c, roundRect(s.x(-11), s.y(33), s.d(22), s.d(4.5f), s.d(2)), Color::rgb(0x1c1822));
    fill(p.c, circle(s.x(-4), s.y(35), s.d(1.4f)), col.lighter(0.6f));
    fill(p.c, circle(s.x(4), s.y(35), s.d(1.4f)), col.lighter(0.6f));
    p.part(polygon({s.p(-2, 18), s.p(0, 4), s.p(6, 18)}), col);                                    // plume
    p.part(polygon({s.p(-40, 50), s.p(-22, 46), s.p(-22, 72), s.p(-31, 84), s.p(-40, 72)}), col);  // shield
    gloss(p.c, helm, 0.3f);
}

void dragon(const Pen& p, const Color& col) {
    const Space& s = p.s;
    for (int side = -1; side <= 1; side += 2) {
        p.part(polygon({s.p(side * 8, 50), s.p(side * 44, 20), s.p(side * 40, 40), s.p(side * 46, 52),
                        s.p(side * 30, 52), s.p(side * 20, 62)}),
               col.darker(0.25f));
    }
    p.part(polygon({s.p(14, 80), s.p(44, 88), s.p(48, 78), s.p(40, 82), s.p(18, 70)}), col);  // tail
    for (int side = -1; side <= 1; side += 2) {
        p.part(roundRect(s.x(side * 12 - 6), s.y(78), s.d(12), s.d(14), s.d(4)), col.darker(0.15f));
    }
    const Shape body = ellipse(s.x(0), s.y(66), s.d(22), s.d(20));
    p.part(body, col);
    fill(p.c, ellipse(s.x(0), s.y(70), s.d(13), s.d(14)), Color::rgb(0xf4dd9a));
    for (int side = -1; side <= 1; side += 2) {
        p.part(polygon({s.p(side * 8, 24), s.p(side * 18, 6), s.p(side * 16, 24)}), Color::rgb(0xf2ead2));
    }
    // The head follows the body and the horns because it overlaps both, and its joined shape keeps
    // a single outline.
    const Shape head = unite(circle(s.x(0), s.y(34), s.d(15)), ellipse(s.x(0), s.y(42), s.d(12), s.d(9)));
    p.part(head, col);
    drawEyes(p.c, s.x(0), s.y(32), s.d(7), s.d(3), true);
    fill(p.c, circle(s.x(-4), s.y(44), s.d(1.4f)), outlineFor(col));
    fill(p.c, circle(s.x(4), s.y(44), s.d(1.4f)), outlineFor(col));
}

// The order fixes which number gives which family, so reordering changes existing enemies. The
// length must match the modulus of 10 in drawEnemy, or an index could run past the end or entries
// could become unreachable.
void (*const kFamilies[])(const Pen&, const Color&) = {slime, bat,  golem, wolf,   mushroom,
                                                       ghost, bird, crab,  knight, dragon};

}  // namespace

void drawEnemy(Canvas& c, const ArtRequest& r) {
    const int family = r.number(0) % 10;
    const Space s = Space::of(c, r.boss ? 0.02f : 0.06f);
    // Number 23 gives family 3, the wolf. When the element is negative, the family index also
    // picks the colour, wrapped to the element count, so such enemies keep one colour per family.
    const Color col = elementColor(r.element >= 0 ? r.element : family % kElementCount);
    if (r.boss) {
        // The glow fades to zero alpha at the circle's own radius of 46, so no rim shows. It comes
        // first because it would tint anything drawn before it.
        fill(c, circle(s.x(0), s.y(58), s.d(46)),
             Paint::radial(col.lighter(0.4f).withAlpha(0.5f), col.withAlpha(0), s.x(0), s.y(58), s.d(46)));
    }
    dropShadow(c, s.x(0), s.y(93), s.d(30), s.d(5));
    // Outlines scale with the figure but stop thinning at 1.2: at a scale of one half, 1.6 would
    // become 0.8 and is raised to 1.2.
    const Pen pen{c, s, std::max(1.2f, s.d(1.6f))};
    kFamilies[family](pen, col);
    if (r.boss) {
        // Drawn last and at the same spot for each family, from y 0 to 14, so it lies over tall
        // parts such as the knight's plume, which reaches y 4.
        pen.part(
            polygon({s.p(-10, 14), s.p(-12, 2), s.p(-5, 8), s.p(0, 0), s.p(5, 8), s.p(12, 2), s.p(10, 14)}),
            Color::rgb(0xffd23a));
    }
}

}  // namespace artgen
