#pragma once

#include "ArtRequest.h"
#include "Canvas.h"
#include "Color.h"
#include "Shapes.h"

namespace artgen {

// Draws the picture a request asks for onto a canvas of the request's size.
void drawPicture(Canvas& canvas, const ArtRequest& request);

// A 100 x 100 design box scaled into the canvas, bottom-centred, so figures are drawn in one
// set of numbers whatever the figure size.
struct Space {
    float ox, oy, u;
    static Space of(const Canvas& c, float margin = 0);
    float x(float v) const { return ox + v * u; }
    float y(float v) const { return oy + v * u; }
    float d(float v) const { return v * u; }
    Vec p(float a, float b) const { return Vec{x(a), y(b)}; }
};

// The per-kind painters, one file per family of pictures.
void drawCharacter(Canvas& c, const ArtRequest& r);
void drawEnemy(Canvas& c, const ArtRequest& r);
void drawButton(Canvas& c, const ArtRequest& r);
void drawTab(Canvas& c, const ArtRequest& r);
void drawPanel(Canvas& c, const ArtRequest& r);
void drawRibbon(Canvas& c, const ArtRequest& r);
void drawGauge(Canvas& c, const ArtRequest& r);
void drawRankPlate(Canvas& c, const ArtRequest& r);
void drawMarker(Canvas& c, const ArtRequest& r);     // stars, dots and arrows
void drawFrameIcon(Canvas& c, const ArtRequest& r);  // rarity and selection frames
void drawBuffIcon(Canvas& c, const ArtRequest& r);
void drawCommandIcon(Canvas& c, const ArtRequest& r);
void drawElementIcon(Canvas& c, const ArtRequest& r);
void drawLettering(Canvas& c, const ArtRequest& r);  // rarity texts and text badges
void drawIcon(Canvas& c, const ArtRequest& r);
void drawItem(Canvas& c, const ArtRequest& r);
void drawCoin(Canvas& c, const ArtRequest& r);
void drawDiamond(Canvas& c, const ArtRequest& r);
void drawCapsule(Canvas& c, const ArtRequest& r);
void drawGachaMachine(Canvas& c, const ArtRequest& r);
void drawLever(Canvas& c, const ArtRequest& r);
void drawChest(Canvas& c, const ArtRequest& r);
void drawSmoke(Canvas& c, const ArtRequest& r);
void drawShopProduct(Canvas& c, const ArtRequest& r);
void drawBackground(Canvas& c, const ArtRequest& r);
void drawQuestCell(Canvas& c, const ArtRequest& r);
void drawTitleLogo(Canvas& c, const ArtRequest& r);
void drawEffect(Canvas& c, const ArtRequest& r);
void drawGlow(Canvas& c, const ArtRequest& r);
void drawSpark(Canvas& c, const ArtRequest& r);
void drawGrave(Canvas& c, const ArtRequest& r);
void drawGeneric(Canvas& c, const ArtRequest& r);

// Shared pieces.
void drawEyes(Canvas& c, float cx, float cy, float spacing, float size, bool angry);
void drawCoinShape(Canvas& c, float cx, float cy, float r);
void drawGemShape(Canvas& c, float cx, float cy, float r, const Color& color);

}  // namespace artgen
