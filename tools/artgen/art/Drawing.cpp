/*
 * Routes each art request to the painter for its kind and supplies the coordinate mapping that
 * figure painters share. drawPicture looks at nothing but the kind; colours and variants are left
 * to the painter, which gets the same request. Painters such as drawCharacter and drawGrave start
 * from Space::of and then work in design units, so their numbers do not depend on the canvas size.
 */
#include "art/Drawing.h"

#include <algorithm>

namespace artgen {

// The box side is the shorter canvas side less a margin at both ends. x 0 falls on the middle
// column and y 100 on the bottom margin, so spare height ends up above the figure. A 200 x 300
// canvas with margin 0.04 gives side 184, u 1.84, ox 100 and oy 300 - 12 - 184 = 104.
Space Space::of(const Canvas& c, float margin) {
    const float side = std::min(c.width(), c.height()) * (1 - 2 * margin);
    const float u = side / 100.0f;
    return Space{c.width() * 0.5f, c.height() - c.height() * margin - 100 * u, u};
}

void drawPicture(Canvas& c, const ArtRequest& r) {
    // There is no default, so a kind without a case draws nothing, and compilers can warn about
    // it.
    switch (r.kind) {
        case Kind::Character:
            drawCharacter(c, r);
            break;
        case Kind::Enemy:
            drawEnemy(c, r);
            break;
        case Kind::Effect:
            drawEffect(c, r);
            break;
        case Kind::Item:
            drawItem(c, r);
            break;
        case Kind::ShopProduct:
            drawShopProduct(c, r);
            break;
        case Kind::Background:
            drawBackground(c, r);
            break;
        case Kind::QuestCell:
            drawQuestCell(c, r);
            break;
        case Kind::TitleLogo:
            drawTitleLogo(c, r);
            break;
        case Kind::Capsule:
            drawCapsule(c, r);
            break;
        case Kind::GachaMachine:
            drawGachaMachine(c, r);
            break;
        case Kind::Lever:
            drawLever(c, r);
            break;
        case Kind::Chest:
            drawChest(c, r);
            break;
        case Kind::Smoke:
            drawSmoke(c, r);
            break;
        case Kind::Coin:
            drawCoin(c, r);
            break;
        case Kind::Diamond:
            drawDiamond(c, r);
            break;
        case Kind::BuffIcon:
            drawBuffIcon(c, r);
            break;
        case Kind::CommandIcon:
            drawCommandIcon(c, r);
            break;
        case Kind::ElementIcon:
            drawElementIcon(c, r);
            break;
        // Kinds grouped under one painter arrive with r.kind intact, so the painter can tell them
        // apart.
        case Kind::RarityFrame:
        case Kind::SelectFrame:
            drawFrameIcon(c, r);
            break;
        case Kind::RarityText:
        case Kind::TextBadge:
            drawLettering(c, r);
            break;
        case Kind::RankPlate:
            drawRankPlate(c, r);
            break;
        case Kind::Star:
        case Kind::Dot:
        case Kind::Arrow:
            drawMarker(c, r);
            break;
        case Kind::Gauge:
            drawGauge(c, r);
            break;
        case Kind::Tab:
            drawTab(c, r);
            break;
        case Kind::Button:
            drawButton(c, r);
            break;
        case Kind::Panel:
            drawPanel(c, r);
            break;
        case Kind::Ribbon:
            drawRibbon(c, r);
            break;
        case Kind::Glow:
            drawGlow(c, r);
            break;
        case Kind::Spark:
            drawSpark(c, r);
            break;
        case Kind::Grave:
            drawGrave(c, r);
            break;
        case Kind::Transparent:
            break;  // meant to be invisible: a touch area or a spacer
        case Kind::Icon:
            drawIcon(c, r);
            break;
        case Kind::Generic:
            drawGeneric(c, r);
            break;
    }
}

}  // namespace artgen
