// Party characters: a chibi figure whose body, head, ears, weapon and colours all come from
// the character id, with the element setting the palette and the headgear family.
#include <cmath>

#include "Palette.h"
#include "Random.h"
#include "art/Drawing.h"

namespace artgen {

namespace {

// Everything random about a figure is settled by lookFor before painting starts; the painters
// below only read the result.
struct Look {
    Color body, trim, skin, hair, accent;
    // Switch indices: lookFor draws 0..3, 0..2 and 0..4 for body, head and weapon, and the highest
    // of each lands in its switch's default branch. A new variant needs both a case and a wider
    // draw.
    int bodyType, headType, earType, weapon;
    bool cape;
};

// The draws come from one stream seeded by the request's number, so their order is part of the
// look: a draw added or moved in the middle changes the choices after it for existing ids. When
// the request names an element, that draw is skipped and the rest start one step earlier.
Look lookFor(const ArtRequest& r) {
    Rng rng(static_cast<uint32_t>(r.number(0) * 7919 + 17));
    const int element = r.element >= 0 ? r.element : rng.below(kElementCount);
    Look k;
    k.body = elementColor(element).hueShifted(rng.range(-16, 16)).darker(rng.range(0, 0.15f));
    k.trim = k.body.hueShifted(rng.range(150, 210)).mix(Color{0.95f, 0.92f, 0.85f, 1}, 0.45f);
    static const uint32_t kSkins[] = {0xffe0c4, 0xf6cda8, 0xe8b48a, 0xffeede, 0xd89a72};
    k.skin = Color::rgb(kSkins[rng.below(5)]);
    k.hair = elementColor(element).hueShifted(rng.range(-40, 40)).darker(rng.range(0.1f, 0.45f));
    k.accent = Color::rgb(0xffd84a).hueShifted(rng.range(-20, 20));
    k.bodyType = rng.below(4);
    k.headType = rng.below(3);
    // Two headgear variants per element: element 2 gives 4 or 5, which drawHeadgear paints as fins
    // or a cap. Renumbering the elements therefore reassigns the headgear.
    k.earType = element * 2 + rng.below(2);
    k.weapon = rng.below(5);
    // Rarity 3 and up skips the draw; as this is the last one, that shifts nothing else. Below 3,
    // about one figure in three gets a cape.
    k.cape = r.rarity >= 3 || rng.below(3) == 0;
    return k;
}

// x is 0 at the figure's middle, and y runs from 0 at the top to 100 at the bottom. The variants
// lie between y 51 and 90, so the belt, arms and feet that drawCharacter puts at fixed positions
// fit each of them.
Shape bodyShape(const Space& s, int type) {
    switch (type) {
        case 0:
            return ellipse(s.x(0), s.y(70), s.d(21), s.d(19));
        case 1:
            return roundRect(s.x(-15), s.y(52), s.d(30), s.d(38), s.d(13));
        case 2:
            return polygon({s.p(-9, 52), s.p(9, 52), s.p(24, 88), s.p(-24, 88)});
        default:
            return roundRect(s.x(-20), s.y(54), s.d(40), s.d(33), s.d(7));
    }
}

// The variants have their centres at x 0 and y 35 to 37, so one set of eye, mouth and fringe
// positions serves them all.
Shape headShape(const Space& s, int type) {
    switch (type) {
        case 0:
            return circle(s.x(0), s.y(36), s.d(22));
        case 1:
            return ellipse(s.x(0), s.y(37), s.d(25), s.d(20));
        default:
            return ellipse(s.x(0), s.y(35), s.d(20), s.d(23));
    }
}

// Must be painted before the head, which hides the bases of the pieces: the cat ears reach down to
// y 30, while the round head starts at y 14. Paired pieces are mirrored by negating x.
void drawHeadgear(Canvas& c, const Space& s, const Look& k, float width) {
    const Color out = outlineFor(k.hair);
    auto part = [&](const Shape& shape, const Color& col) {
        fillOutlined(c, shape, Paint::vertical(col.lighter(0.2f), col, shape.y0, shape.y1), outlineFor(col),
                     width);
    };
    switch (k.earType) {
        case 0:
            part(circle(s.x(0), s.y(10), s.d(6)), k.accent);
            break;  // antenna ball
        case 1:
            part(polygon({s.p(-20, 30), s.p(-14, 8), s.p(-4, 22)}), k.hair);  // cat ears
            part(polygon({s.p(20, 30), s.p(14, 8), s.p(4, 22)}), k.hair);
            break;
        case 2:
            part(polygon({s.p(-10, 20), s.p(-4, 0), s.p(2, 14), s.p(8, 2), s.p(12, 20)}),  // flame tuft
                 Color::rgb(0xffa12b));
            break;
        case 3:
            part(polygon({s.p(-16, 22), s.p(-22, 4), s.p(-8, 18)}), Color::rgb(0xf7e7c4));  // horns
            part(polygon({s.p(16, 22), s.p(22, 4), s.p(8, 18)}), Color::rgb(0xf7e7c4));
            break;
        case 4:
            part(polygon({s.p(-21, 32), s.p(-34, 24), s.p(-22, 44)}), k.trim);  // fins
            part(polygon({s.p(21, 32), s.p(34, 24), s.p(22, 44)}), k.trim);
            break;
        case 5:
            part(ellipse(s.x(0), s.y(16), s.d(16), s.d(7)), k.trim);
            break;  // cap
        case 6:
            part(rotated(ellipse(s.x(-22), s.y(22), s.d(5), s.d(14)), s.x(-22), s.y(22), -35),  // leaf ears
                 Color::rgb(0x7bd66a));
            part(rotated(ellipse(s.x(22), s.y(22), s.d(5), s.d(14)), s.x(22), s.y(22), 35),
                 Color::rgb(0x7bd66a));
            break;
        case 7:
            part(polygon({s.p(0, 4), s.p(10, 20), s.p(-10, 20)}), Color::rgb(0x9be38c));
            break;  // feather
        case 8:
            part(circle(s.x(-17), s.y(18), s.d(7)), k.hair);  // bear ears
            part(circle(s.x(17), s.y(18), s.d(7)), k.hair);
            break;
        case 9:
            part(polygon({s.p(-14, 20), s.p(-10, 8), s.p(-6, 18)}), Color::rgb(0xa0826a));  // stubby horns
            part(polygon({s.p(14, 20), s.p(10, 8), s.p(6, 18)}), Color::rgb(0xa0826a));
            break;
        case 10:
            // The halo does not go through part: a copy grown by the line width lies underneath at
            // half opacity, giving a soft edge in place of the solid outline.
            fill(c, grown(ring(s.x(0), s.y(10), s.d(14), s.d(3)), width), out.withAlpha(0.5f));  // halo
            fill(c, ring(s.x(0), s.y(10), s.d(14), s.d(3)), Color::rgb(0xfff2a0));
            break;
        case 11:
            part(star(s.x(0), s.y(13), s.d(9), s.d(4), 5), k.accent);
            break;  // star crest
        case 12:
            part(polygon({s.p(-20, 30), s.p(-24, 2), s.p(-8, 20)}), k.hair);  // bat ears
            part(polygon({s.p(20, 30), s.p(24, 2), s.p(8, 20)}), k.hair);
            break;
        default:
            part(polygon({s.p(-12, 20), s.p(-16, 6), s.p(-4, 16)}), Color::rgb(0x3a2a4a));  // dark horns
            part(polygon({s.p(12, 20), s.p(16, 6), s.p(4, 16)}), Color::rgb(0x3a2a4a));
            break;
    }
}

// Called last, so the weapon lies over the hands at x -28 and 28, y 73. The shield sits at
// negative x, the other weapons at positive x.
void drawWeapon(Canvas& c, const Space& s, const Look& k, float width) {
    const Color metal = Color::rgb(0xdfe6ee), wood = Color::rgb(0x9a6a3c);
    auto part = [&](const Shape& shape, const Color& col) {
        fillOutlined(c, shape, Paint::vertical(col.lighter(0.25f), col, shape.y0, shape.y1), outlineFor(col),
                     width);
    };
    switch (k.weapon) {
        case 0:  // sword
            part(polygon({s.p(30, 28), s.p(36, 26), s.p(34, 66), s.p(30, 66)}), metal);
            part(roundRect(s.x(24), s.y(64), s.d(16), s.d(4), s.d(2)), k.accent);
            part(roundRect(s.x(30), s.y(67), s.d(4), s.d(9), s.d(2)), wood);
            break;
        case 1:  // staff with an orb
            part(capsule(s.x(32), s.y(34), s.x(32), s.y(90), s.d(2.2f)), wood);
            part(circle(s.x(32), s.y(30), s.d(7)), k.accent.mix(k.body, 0.4f));
            break;
        case 2:  // shield
            part(polygon({s.p(-38, 54), s.p(-22, 50), s.p(-22, 72), s.p(-30, 82), s.p(-38, 72)}), k.trim);
            part(star(s.x(-30), s.y(64), s.d(5), s.d(2.2f), 5), k.accent);
            break;
        case 3:  // bow
            // Subtracting the block from x 2 to 28 opens the ring into an arc that bulges right.
            // The string then runs 17 units either side of the ring's centre at y 64, so from 47
            // to 81.
            fill(c,
                 subtract(ring(s.x(26), s.y(64), s.d(18), s.d(4)),
                          roundRect(s.x(2), s.y(40), s.d(26), s.d(50), 0)),
                 wood);
            fill(c, capsule(s.x(30), s.y(47), s.x(30), s.y(81), s.d(0.8f)), Color{1, 1, 1, 0.9f});
            break;
        default:  // a floating orb
            part(circle(s.x(34), s.y(46), s.d(6)), k.accent.hueShifted(180));
            fill(c, circle(s.x(32), s.y(44), s.d(2)), Color{1, 1, 1, 0.8f});
            break;
    }
}

}  // namespace

// size is the half-height of an eye and spacing the distance of each eye from cx, both in canvas
// pixels, so callers scale design units first.
void drawEyes(Canvas& c, float cx, float cy, float spacing, float size, bool angry) {
    const Color ink = Color::rgb(0x2a2233);
    for (int side = -1; side <= 1; side += 2) {
        const float ex = cx + side * spacing;
        fill(c, ellipse(ex, cy, size * 0.75f, size), ink);
        // The offset is not multiplied by side, so both eyes catch the light from the same upper
        // left.
        fill(c, circle(ex - size * 0.25f, cy - size * 0.4f, size * 0.32f), Color{1, 1, 1, 0.95f});
        if (angry) {
            fill(c,
                 capsule(ex - side * size * 1.1f, cy - size * 1.7f, ex + side * size * 0.9f, cy - size * 1.0f,
                         size * 0.28f),
                 ink);
        }
    }
}

// Paints back to front: shadow, cape, feet, arms, body, head, crown, weapon. Each layer may cover
// those before it, so moving a step changes what hides what.
void drawCharacter(Canvas& c, const ArtRequest& r) {
    const Space s = Space::of(c, 0.04f);
    const Look k = lookFor(r);
    const float line = std::max(1.2f, s.d(1.6f));
    dropShadow(c, s.x(0), s.y(94), s.d(26), s.d(5));

    if (k.cape) {
        const Shape cape = polygon({s.p(-14, 50), s.p(14, 50), s.p(28, 92), s.p(-28, 92)});
        fillOutlined(c, cape, Paint::solid(k.trim.darker(0.25f)), outlineFor(k.trim), line);
    }
    // feet, arms, body
    for (int side = -1; side <= 1; side += 2) {
        fillOutlined(c, ellipse(s.x(side * 9), s.y(91), s.d(8), s.d(5)), Paint::solid(k.hair.darker(0.2f)),
                     outlineFor(k.hair), line);
    }
    const Shape body = bodyShape(s, k.bodyType);
    for (int side = -1; side <= 1; side += 2) {
        fillOutlined(c, capsule(s.x(side * 16), s.y(60), s.x(side * 27), s.y(72), s.d(5)),
                     Paint::solid(k.body), outlineFor(k.body), line);
        fillOutlined(c, circle(s.x(side * 28), s.y(73), s.d(5)), Paint::solid(k.skin), outlineFor(k.skin),
                     line);
    }
    fillOutlined(c, body, Paint::vertical(k.body.lighter(0.15f), k.body.darker(0.2f), body.y0, body.y1),
                 outlineFor(k.body), line);
    fill(c, intersect(body, roundRect(s.x(-30), s.y(66), s.d(60), s.d(5), 0)), k.trim);  // belt
    fill(c, circle(s.x(0), s.y(68.5f), s.d(3.2f)), k.accent);
    gloss(c, body, 0.22f);

    // head: hair back, face, fringe
    drawHeadgear(c, s, k, line);
    const Shape head = headShape(s, k.headType);
    // The head grown by 2 units becomes a rim of hair around the face. The fringe below uses the
    // same growth so that its outer edge meets that rim.
    fillOutlined(c, grown(head, s.d(2)), Paint::solid(k.hair), outlineFor(k.hair), line);
    fill(c, head, Paint::vertical(k.skin.lighter(0.1f), k.skin, head.y0, head.y1));
    const Shape fringe = intersect(grown(head, s.d(2)), ellipse(s.x(0), s.y(17), s.d(30), s.d(14)));
    fill(c, fringe, Paint::vertical(k.hair.lighter(0.15f), k.hair, fringe.y0, fringe.y1));
    drawEyes(c, s.x(0), s.y(40), s.d(8), s.d(3.6f), false);
    for (int side = -1; side <= 1; side += 2) {
        fill(c, ellipse(s.x(side * 14), s.y(46), s.d(4), s.d(2.2f)), Color::rgb(0xff7a8a, 0.45f));
    }
    // Two circles of radius 3 set 1.5 apart leave a thin crescent below the second one: a smile.
    fill(c, subtract(circle(s.x(0), s.y(46), s.d(3)), circle(s.x(0), s.y(44.5f), s.d(3))),
         Color::rgb(0x6a3040));
    if (r.rarity >= 4) {
        fillOutlined(
            c,
            polygon({s.p(-9, 16), s.p(-10, 6), s.p(-4, 11), s.p(0, 4), s.p(4, 11), s.p(10, 6), s.p(9, 16)}),
            Paint::solid(Color::rgb(0xffd23a)), Color::rgb(0x8a5a10), line);
    }
    drawWeapon(c, s, k, line);
}

}  // namespace artgen
