/*
 * Draws small node trees on an offscreen stage of 200 × 100 and checks the resulting pixels. Trees
 * are placed in design coordinates, with y upwards, while the expected boxes are in output pixels,
 * with y downwards, so design y 20 to 40 becomes rows 60 to 80. Test pictures are generated texel
 * by texel and take their colours from a few constants, which the predicates recognise again in
 * the frame. Besides placement, colour, clipping and order, the tests compare whole frames and
 * read the backend's counters, to see that skipped or split drawing leaves the picture unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "OffscreenStage.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"

using engine::SdlPixels;
using engine::Vec2;

namespace {

// Colours are 0xAARRGGBB, and all three are opaque.
const uint32_t kRed = 0xFFFF0000u;
const uint32_t kBlue = 0xFF0000FFu;
const uint32_t kWhite = 0xFFFFFFFFu;

// The margins let slightly blended pixels still count as red or blue. White below is exact, so a
// pixel dimmed by one step no longer counts as white.
bool isRed(uint32_t p) { return SdlPixels::red(p) > 200 && SdlPixels::green(p) < 50 && SdlPixels::blue(p) < 50; }
bool isBlue(uint32_t p) { return SdlPixels::blue(p) > 200 && SdlPixels::red(p) < 50 && SdlPixels::green(p) < 50; }
bool isWhite(uint32_t p) { return (p & 0x00FFFFFFu) == 0x00FFFFFFu; }
bool notBlack(uint32_t p) { return !isBlack(p); }

// 20 × 10 red picture with a 4 × 2 blue mark in its top-left corner, so mirroring and rotation
// show where the corner went.
uint32_t markedTexel(int x, int y) { return x < 4 && y < 2 ? kBlue : kRed; }

// Every test gets a fresh stage and stops at once when the backend could not be opened.
class SdlDrawTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.isOpen()) << stage.error(); }
    OffscreenStage stage;
};

// One placement and the pixels it must cover. Position and anchor are in design terms, y upwards;
// both boxes are in output pixels, y downwards, with their right and bottom edges excluded.
struct PlacementCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    PixelBox drawn;  // every non-black pixel
    PixelBox mark;   // the blue corner
    int tolerance;   // edges of rotated quads may move by a pixel
};

// The box of the whole picture shows position and size, and the box of the blue corner shows which
// way round it was drawn. Mirroring about the centre, for instance, leaves the first box alone and
// moves only the second.
TEST_F(SdlDrawTest, SpritesLandWherePositionAnchorScaleAndRotationPutThem) {
    // Doubled from the corner anchor at (10, 20), the picture covers design x 10 to 50 and y 20 to
    // 40, so rows 60 to 80, and its mark grows to 8 × 4. The clockwise quarter turn about (100,
    // 50) makes 20 × 10 into 10 × 20 and takes the top-left mark to the top right, at 103 to 105
    // and 40 to 44.
    const PlacementCase cases[] = {
        {"centred", {100, 50}, {0.5f, 0.5f}, 1, 1, 0, {90, 45, 110, 55}, {90, 45, 94, 47}, 0},
        {"corner anchor, doubled", {10, 20}, {0, 0}, 2, 2, 0, {10, 60, 50, 80}, {10, 60, 18, 64}, 0},
        {"mirrored", {100, 50}, {0.5f, 0.5f}, -1, 1, 0, {90, 45, 110, 55}, {106, 45, 110, 47}, 0},
        {"upside down", {100, 50}, {0.5f, 0.5f}, 1, -1, 0, {90, 45, 110, 55}, {90, 53, 94, 55}, 0},
        {"quarter turn clockwise", {100, 50}, {0.5f, 0.5f}, 1, 1, 90, {95, 40, 105, 60}, {103, 40, 105, 44}, 1},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* s = stage.sprite("marked.png", 20, 10, markedTexel);
        ASSERT_NE(s, nullptr) << stage.error();
        s->setAnchorPoint(c.anchor);
        s->setPosition(c.position);
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        const SdlPixels frame = stage.render(s);
        const PixelBox drawn = boundsOf(frame, notBlack);
        const PixelBox mark = boundsOf(frame, isBlue);
        EXPECT_NEAR(drawn.x0, c.drawn.x0, c.tolerance) << describe(drawn);
        EXPECT_NEAR(drawn.y0, c.drawn.y0, c.tolerance) << describe(drawn);
        EXPECT_NEAR(drawn.x1, c.drawn.x1, c.tolerance) << describe(drawn);
        EXPECT_NEAR(drawn.y1, c.drawn.y1, c.tolerance) << describe(drawn);
        EXPECT_NEAR(mark.x0, c.mark.x0, c.tolerance) << describe(mark);
        EXPECT_NEAR(mark.y0, c.mark.y0, c.tolerance) << describe(mark);
        EXPECT_NEAR(mark.x1, c.mark.x1, c.tolerance) << describe(mark);
        EXPECT_NEAR(mark.y1, c.mark.y1, c.tolerance) << describe(mark);
        // The rest of the picture is red, not some other colour.
        const int cx = (c.drawn.x0 + c.drawn.x1) / 2;
        // The middle of the expected box lies outside the mark in all the cases; for the centred
        // one it is (100, 50), while the mark ends at 94 and 47.
        const int cy = (c.drawn.y0 + c.drawn.y1) / 2;
        EXPECT_TRUE(isRed(frame.at(cx, cy)));
    }
}

TEST_F(SdlDrawTest, AtlasFrameShowsOnlyItsRectangleAndStretchesToAnExplicitSize) {
    engine::Sprite* frame = stage.sprite("marked.png", 20, 10, markedTexel);
    ASSERT_NE(frame, nullptr);
    frame->setTextureRect(engine::Rect(0, 0, 4, 2));  // the blue mark alone
    frame->setAnchorPoint(Vec2(0, 0));
    frame->setPosition(10, 10);
    // The 4 × 2 frame becomes 20 × 10 at (10, 10), which is x 10 to 30 and rows 80 to 90. The two
    // blue pixels checked below are its opposite corners.
    frame->setScale(5.0f);

    engine::Sprite* stretched = stage.sprite("marked.png", 20, 10, markedTexel);
    stretched->setAnchorPoint(Vec2(0, 0));
    stretched->setPosition(100, 10);
    // Twice the picture's size, so it covers x 100 to 140 and rows 70 to 90 and its mark x 100 to
    // 108 and rows 70 to 74. Pixel (107, 73) is the last of the mark, while (108, 70) and (100,
    // 74) are the first red ones beside and below it.
    stretched->setContentSize(engine::Size(40, 20));

    engine::Node* root = engine::Node::create();
    root->addChild(frame);
    root->addChild(stretched);
    const SdlPixels pixels = stage.render(root);
    // The frame: the 4 × 2 mark alone, five times over. The stretched picture: twice its size,
    // its mark too.
    EXPECT_TRUE(isBlue(pixels.at(10, 80)) && isBlue(pixels.at(29, 89)));
    // Red in the middle of the frame would mean that texels outside the texture rectangle were
    // drawn.
    EXPECT_FALSE(isRed(pixels.at(20, 85)));
    EXPECT_EQ(boundsOf(pixels, isRed), (PixelBox{100, 70, 140, 90})) << describe(boundsOf(pixels, isRed));
    EXPECT_TRUE(isBlue(pixels.at(107, 73)));
    EXPECT_TRUE(isRed(pixels.at(108, 70)));
    EXPECT_TRUE(isRed(pixels.at(100, 74)));
}

// The cascade switch applies to opacity and colour together. The expected channels are those of a
// white child over the black background.
struct OpacityCase {
    const char* name;
    uint8_t parentOpacity;
    uint8_t childOpacity;
    bool cascade;
    engine::Color3B parentColor;
    uint8_t r, g, b;  // expected, over black
};

TEST_F(SdlDrawTest, OpacityAndColourCascadeFromParentToChild) {
    // Opacities multiply as fractions of 255, so 128 under 128 gives 128 × 128 / 255, about 64.
    // With the cascade off, the child ignores its parent and stays fully white.
    const OpacityCase cases[] = {
        {"half parent", 128, 255, true, {255, 255, 255}, 128, 128, 128},
        {"half of half", 128, 128, true, {255, 255, 255}, 64, 64, 64},
        {"cascade off", 128, 255, false, {255, 255, 255}, 255, 255, 255},
        {"tinted parent", 255, 255, true, {255, 0, 0}, 255, 0, 0},
    };
    for (const OpacityCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* parent = engine::Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setCascadeColorEnabled(c.cascade);
        parent->setOpacity(c.parentOpacity);
        parent->setColor(c.parentColor);
        engine::Sprite* child = stage.solid("white.png", 10, 10, kWhite);
        ASSERT_NE(child, nullptr);
        child->setOpacity(c.childOpacity);
        child->setPosition(50, 50);
        parent->addChild(child);
        // The child is 10 × 10 around (50, 50). Design y 50 is also row 50 on a stage 100 high, so
        // this pixel lies well inside it.
        const uint32_t p = stage.render(parent).at(50, 50);
        EXPECT_NEAR(SdlPixels::red(p), c.r, 2);
        EXPECT_NEAR(SdlPixels::green(p), c.g, 2);
        EXPECT_NEAR(SdlPixels::blue(p), c.b, 2);
    }
}

// The cover spills over the stage on all sides, so the only edges in the frame are those of the
// clipping area.
TEST_F(SdlDrawTest, ClippingCutsChildrenToTheClippingArea) {
    // Each tree holds a white picture covering the whole stage below its clipping node.
    auto cover = [this]() {
        // Ten texels scaled by 40 make a square of 400 that starts 100 to the left of and below
        // its parent. Even under the scroll view at (150, 10) it spans x 50 to 450 and so fills
        // the view.
        engine::Sprite* s = stage.solid("white.png", 10, 10, kWhite);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(-100, -100);
        s->setScale(40.0f);
        return s;
    };
    // The trees are built by functions, so a case's nodes and pictures come into being only when
    // that case is rendered.
    struct Case {
        const char* name;
        std::function<engine::Node*()> build;
        PixelBox white;
    };
    // The stencil sits at (5, 5) in a node at (100, 50), so it covers x 105 to 115 and y 55 to 65,
    // which is rows 35 to 45. In the nested case the outer area is x 20 to 60, y 20 to 40 and the
    // panel starts at (50, 30); only their overlap, x 50 to 60 and rows 60 to 70, may show.
    const Case cases[] = {
        {"clipping node, own size",
         [&] {
             auto* clip = engine::ClippingNode::create();
             clip->setContentSize(engine::Size(40, 20));
             clip->setPosition(20, 20);
             clip->addChild(cover());
             return clip;
         },
         {20, 60, 60, 80}},
        {"clipping node, stencil",
         [&] {
             engine::Node* stencil = engine::Node::create();
             stencil->setContentSize(engine::Size(10, 10));
             stencil->setPosition(5, 5);
             auto* clip = engine::ClippingNode::create(stencil);
             clip->setPosition(100, 50);
             clip->addChild(cover());
             return clip;
         },
         {105, 35, 115, 45}},
        {"clipping panel inside a clipping node",
         [&] {
             auto* clip = engine::ClippingNode::create();
             clip->setContentSize(engine::Size(40, 20));
             clip->setPosition(20, 20);
             auto* panel = engine::Panel::create();
             panel->setClippingEnabled(true);
             panel->setContentSize(engine::Size(40, 40));
             panel->setPosition(30, 10);
             panel->addChild(cover());
             clip->addChild(panel);
             return clip;
         },
         {50, 60, 60, 70}},
        {"scroll view",
         [&] {
             auto* view = engine::ScrollView::create();
             view->setContentSize(engine::Size(30, 30));
             view->setInnerContainerSize(engine::Size(30, 300));
             view->setPosition(150, 10);
             view->addChild(cover());
             return view;
         },
         {150, 60, 180, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SdlPixels pixels = stage.render(c.build());
        const PixelBox white = boundsOf(pixels, isWhite);
        EXPECT_EQ(white, c.white) << describe(white);
        // The box of everything that is not black must be the same one, so a half-covered grey rim
        // around the white area fails as well.
        EXPECT_EQ(boundsOf(pixels, notBlack), c.white);
    }
}

TEST_F(SdlDrawTest, InvertedClippingShowsChildrenOnlyOutsideTheArea) {
    auto* clip = engine::ClippingNode::create();
    clip->setContentSize(engine::Size(40, 20));
    clip->setPosition(20, 20);
    clip->setInverted(true);
    engine::Sprite* s = stage.solid("white.png", 10, 10, kWhite);
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(-100, -100);
    s->setScale(40.0f);
    clip->addChild(s);
    const SdlPixels pixels = stage.render(clip);
    // The area covers x 20 to 60 and rows 60 to 80, so these two pixels are its first and last
    // corner.
    EXPECT_TRUE(isBlack(pixels.at(20, 60)));
    EXPECT_TRUE(isBlack(pixels.at(59, 79)));
    // The first four points but one lie directly beside the area, and the last two are corners of
    // the stage, where the cover must show undisturbed.
    for (const auto& [x, y] : {std::pair{19, 60}, {60, 70}, {30, 59}, {30, 80}, {0, 0}, {199, 99}})
        EXPECT_TRUE(isWhite(pixels.at(x, y))) << x << "," << y;
}

// Added order decides first, then a global z overrides it for the same two nodes.
TEST_F(SdlDrawTest, DrawOrderFollowsLocalThenGlobalZ) {
    engine::Node* root = engine::Node::create();
    engine::Sprite* under = stage.solid("red.png", 20, 20, kRed);
    engine::Sprite* over = stage.solid("blue.png", 20, 20, kBlue);
    // Red covers x 40 to 60 and blue 50 to 70, so pixel 55 lies in their overlap and shows which
    // was drawn last.
    under->setPosition(50, 50);
    over->setPosition(60, 50);
    root->addChild(under);
    root->addChild(over);
    // A child with negative z is drawn before (under) its parent.
    engine::Sprite* behind = stage.solid("white.png", 10, 10, kWhite);
    // The position counts from the parent's lower-left corner, so the 10 × 10 child sits in the
    // middle of the 20 × 20 blue picture and is wholly hidden when drawn first.
    behind->setPosition(10, 10);
    over->addChild(behind, -1);
    SdlPixels pixels = stage.render(root);
    EXPECT_TRUE(isBlue(pixels.at(55, 50)));
    EXPECT_TRUE(isBlue(pixels.at(61, 50)));  // the white child is hidden under its parent

    // A higher global z moves red above blue although it was added first and the tree has not
    // changed.
    under->setGlobalZOrder(1.0f);
    pixels = stage.render(root);
    EXPECT_TRUE(isRed(pixels.at(55, 50)));
}

TEST_F(SdlDrawTest, FillsAndPicturesDrawnInTurnKeepTheirOrder) {
    // The renderer fills panels; pictures may be copied apart from it. Each must land over what
    // came before.
    engine::Node* root = engine::Node::create();
    engine::Sprite* red = stage.solid("red.png", 40, 40, kRed);
    red->setAnchorPoint(Vec2(0, 0));
    red->setPosition(20, 20);
    root->addChild(red);
    auto* panel = engine::Panel::create();
    panel->setContentSize(engine::Size(30, 30));
    panel->setPosition(40, 40);
    panel->setBackGroundColorEnabled(true);
    panel->setBackGroundColor(engine::Color3B(0, 255, 0));
    // Half opacity makes the order visible: the red beneath must show through the green, which it
    // would not if the panel had been drawn first.
    panel->setBackGroundColorOpacity(128);
    root->addChild(panel);
    engine::Sprite* blue = stage.solid("blue.png", 10, 10, kBlue);
    blue->setAnchorPoint(Vec2(0, 0));
    blue->setPosition(45, 45);
    root->addChild(blue);
    const SdlPixels pixels = stage.render(root);
    EXPECT_TRUE(isRed(pixels.at(25, 75)));
    // This pixel is in the red picture and in the panel but left of the blue one, which starts at
    // x 45. Green at 128 of 255 leaves 127 of the red.
    const uint32_t mixed = pixels.at(42, 58);  // the panel over the red picture
    EXPECT_NEAR(SdlPixels::red(mixed), 127, 2);
    EXPECT_NEAR(SdlPixels::green(mixed), 128, 2);
    EXPECT_EQ(pixels.at(50, 50) & 0x00FFFFFFu, kBlue & 0x00FFFFFFu);  // the blue picture over both
}

TEST_F(SdlDrawTest, PanelBackgroundIsDrawnWithItsOpacity) {
    auto* panel = engine::Panel::create();
    panel->setContentSize(engine::Size(20, 20));
    panel->setPosition(10, 10);
    panel->setBackGroundColorEnabled(true);
    panel->setBackGroundColor(engine::Color3B(0, 255, 0));
    panel->setBackGroundColorOpacity(128);
    const SdlPixels pixels = stage.render(panel);
    // The panel's position is its lower-left corner without an anchor being set, unlike a
    // sprite's. At (10, 10) and 20 high it covers y 10 to 30, which is rows 70 to 90.
    EXPECT_EQ(boundsOf(pixels, notBlack), (PixelBox{10, 70, 30, 90}));
    EXPECT_NEAR(SdlPixels::green(pixels.at(15, 80)), 128, 2);
    EXPECT_EQ(SdlPixels::red(pixels.at(15, 80)), 0);
}

// The box a label's content covers on the stage.
PixelBox labelBox(const engine::Label* label) {
    const engine::Rect r = label->getBoundingBox();
    // Low edges are rounded down and high ones up, so the box takes in pixels that are only partly
    // covered: x from 10.3 to 50.6 becomes 10 to 51. The vertical edges swap roles because rows
    // count from the top.
    return PixelBox{static_cast<int>(std::floor(r.getMinX())), static_cast<int>(std::floor(100 - r.getMaxY())),
                    static_cast<int>(std::ceil(r.getMaxX())), static_cast<int>(std::ceil(100 - r.getMinY()))};
}

TEST_F(SdlDrawTest, LabelTextFillsItsMeasuredBoxAndStaysInside) {
    // The second text mixes multi-byte UTF-8 with ASCII, so both the measuring and the drawing
    // have to step by character and not by byte.
    for (const char* text : {"Marblewisp 123", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ok"}) {
        SCOPED_TRACE(text);
        engine::Label* label = engine::Label::createWithSystemFont(text, "", 24.0f);
        label->setPosition(100, 50);
        const SdlPixels pixels = stage.render(label);
        const PixelBox ink = boundsOf(pixels, notBlack);
        const PixelBox box = labelBox(label);
        // An empty box is all zeros, so the comparisons below would say nothing about a label that
        // was not drawn.
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.x0, box.x0) << describe(ink) << " in " << describe(box);
        EXPECT_GE(ink.y0, box.y0) << describe(ink) << " in " << describe(box);
        EXPECT_LE(ink.x1, box.x1) << describe(ink) << " in " << describe(box);
        EXPECT_LE(ink.y1, box.y1) << describe(ink) << " in " << describe(box);
        // Measured and drawn widths agree: the ink spans nearly the whole box.
        EXPECT_GE(ink.x1 - ink.x0, 0.9 * (box.x1 - box.x0)) << describe(ink) << " in " << describe(box);
    }
}

TEST_F(SdlDrawTest, TextIsMeasuredWithTheFontItIsDrawnWith) {
    // Nothing is drawn in this test. The shared metrics are read while the fixture's stage is
    // open, since it is the open backend's font that they have to describe.
    auto* metrics = engine::FontMetrics::getInstance();
    // Proportional Latin, unlike the headless metrics, and Japanese a full em wide.
    EXPECT_LT(metrics->lineWidth("", 24.0f, "iiii"), metrics->lineWidth("", 24.0f, "MMMM"));
    EXPECT_NEAR(metrics->lineWidth("", 24.0f, "\xE6\x97\xA5"), 24.0f, 0.5f);
    // Twice the font size must give twice the width to within a thousandth, which widths rounded
    // to whole pixels would hardly do.
    EXPECT_NEAR(metrics->lineWidth("", 48.0f, "Marble"), 2.0f * metrics->lineWidth("", 24.0f, "Marble"), 1e-3f);
}

// The scene combines rotation, opacity and text, where rounding or leftover state would show
// first.
TEST_F(SdlDrawTest, SameSceneGivesTheSameBytes) {
    auto build = [this]() {
        engine::Node* root = engine::Node::create();
        engine::Sprite* s = stage.sprite("marked.png", 20, 10, markedTexel);
        s->setPosition(60, 40);
        s->setRotation(30);
        s->setOpacity(200);
        root->addChild(s);
        engine::Label* l = engine::Label::createWithSystemFont("Same bytes", "", 20.0f);
        l->setPosition(120, 60);
        root->addChild(l);
        return root;
    };
    const SdlPixels first = stage.render(build());
    // A second stage has its own backend and directory, so nothing cached by the first can help.
    // Its constructor resets the shared director, which is why the first frame is rendered before
    // it and the second tree is built after it.
    OffscreenStage other;
    ASSERT_TRUE(other.isOpen());
    engine::Node* root = build();
    EXPECT_EQ(first.data(), other.render(root).data());
}

TEST_F(SdlDrawTest, FrameShowsNothingOfTheLastOneWhereItsPiecesLeaveGaps) {
    // A picture over the whole stage, as the first piece, leaves nothing of the last frame.
    auto cover = [this](const char* name, int w, uint32_t hole) {
        // All texels are red except the one at (5, 5), which takes the given colour. Passing red
        // for it makes the picture solid.
        engine::Sprite* s = stage.sprite(name, w, OffscreenStage::kHeight,
                                         [hole](int x, int y) { return x == 5 && y == 5 ? hole : kRed; });
        s->setAnchorPoint(Vec2(0, 0));
        return s;
    };
    struct Case {
        const char* name;
        std::function<engine::Node*()> build;
        int x, y;           // a pixel to look at
        uint32_t expected;  // what it shows
    };
    // Each pixel is chosen where the cover fails to hide the last frame: column 199 beside a
    // picture 199 wide, or x 150 beside a clip 100 wide. The hole has full red but alpha 0, so it
    // must show black and not red. The faded cover at 128 must give 0x80 of red over black, not
    // over the old white.
    const Case cases[] = {
        {"opaque cover", [&] { return cover("cover.png", 200, kRed); }, 199, 99, kRed},
        {"one column short", [&] { return cover("short.png", 199, kRed); }, 199, 50, 0xFF000000u},
        {"a texel shows through", [&] { return cover("holed.png", 200, 0x00FF0000u); }, 5, 5, 0xFF000000u},
        {"faded cover",
         [&] {
             engine::Sprite* s = cover("cover.png", 200, kRed);
             s->setOpacity(128);
             return s;
         },
         100, 50, 0xFF800000u},
        {"cover clipped",
         [&] {
             auto* clip = engine::ClippingNode::create();
             clip->setContentSize(engine::Size(100, 100));
             clip->addChild(cover("cover.png", 200, kRed));
             return clip;
         },
         150, 50, 0xFF000000u},
        {"nothing drawn", [] { return engine::Node::create(); }, 0, 0, 0xFF000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite* white = stage.solid("white.png", 10, 10, kWhite);
        white->setAnchorPoint(Vec2(0, 0));
        // Ten texels scaled by 20 fill the 200 pixels of the stage's width and more than its
        // height, so the frame before is white everywhere.
        white->setScale(20.0f);
        ASSERT_TRUE(isWhite(stage.render(white).at(c.x, c.y)));
        const uint32_t p = stage.render(c.build()).at(c.x, c.y);
        // Only red gets a step of tolerance, for the rounding of the faded cover. Leftover white
        // would raise green and blue, which must match exactly.
        EXPECT_NEAR(SdlPixels::red(p), SdlPixels::red(c.expected), 1);
        EXPECT_EQ(SdlPixels::green(p), SdlPixels::green(c.expected));
        EXPECT_EQ(SdlPixels::blue(p), SdlPixels::blue(c.expected));
    }
}

// Renders each lower piece alone and then again with a cover over it. The draw count shows whether
// the lower piece was skipped, and the comparison outside the cover shows that skipping or cutting
// it changed nothing there.
TEST_F(SdlDrawTest, WhatAnOpaquePictureDrawnLaterCoversIsNotDrawnAndTheRestIsUnchanged) {
    auto placed = [](engine::Sprite* s, float x, float y, float scale = 1.0f) {
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, y);
        s->setScale(scale);
        return s;
    };
    // Both pieces come from functions because the lower one is built twice, once for each of the
    // two frames.
    struct Case {
        const char* name;
        std::function<engine::Node*()> under;
        std::function<engine::Sprite*()> cover;  // drawn after `under`, over it
        PixelBox covered;                        // where the cover is, on the stage
        size_t drawn;                            // pieces drawn with the cover
    };
    // The blue square of 60 at (30, 30) reaches from y 30 to 90, which is rows 10 to 70.
    const PixelBox kSquare{30, 10, 90, 70};
    auto blue = [&] { return placed(stage.solid("blue.png", 60, 60, kBlue), 30, 30); };
    // A piece may be skipped only when an opaque cover hides it completely. The red square at y 71
    // is 20 high and ends at 91, one row beyond the cover's 90, so both pieces are drawn.
    const Case cases[] = {
        {"wholly under", [&] { return placed(stage.solid("red.png", 20, 20, kRed), 40, 40); }, blue, kSquare,
         1},
        {"a row out", [&] { return placed(stage.solid("red.png", 20, 20, kRed), 40, 71); }, blue, kSquare, 2},
        {"under a mirrored cover", [&] { return placed(stage.solid("red.png", 20, 20, kRed), 40, 40); },
         [&] {
             engine::Sprite* s = blue();
             s->setFlippedX(true);
             return s;
         },
         kSquare, 1},
        {"under a faded cover", [&] { return placed(stage.solid("red.png", 20, 20, kRed), 40, 40); },
         [&] {
             engine::Sprite* s = blue();
             s->setOpacity(200);
             return s;
         },
         kSquare, 2},
        {"under a cover with a hole", [&] { return placed(stage.solid("red.png", 20, 20, kRed), 40, 40); },
         [&] {
             // Texel (15, 35) lands on stage pixel (45, 45), right over the red square at 40 to
             // 60, so the red has to be drawn to show through the hole.
             return placed(stage.sprite("holed.png", 60, 60,
                                        [](int x, int y) { return x == 15 && y == 35 ? 0u : kBlue; }),
                           30, 30);
         },
         kSquare, 2},
        {"a label under",
         [] {
             engine::Label* l = engine::Label::createWithSystemFont("Hi", "", 20.0f);
             l->setPosition(60, 50);
             return l;
         },
         blue, kSquare, 1},
        {"half under a band", [&] { return placed(stage.solid("red.png", 40, 40, kRed), 20, 20); },
         [&] { return placed(stage.solid("band.png", 200, 20, kBlue), 0, 20); }, PixelBox{0, 60, 200, 80}, 2},
        {"stretched, a row under a band",
         [&] {
             // Every texel differs, so a copy cut short and sampled afresh would show.
             engine::Sprite* s = stage.sprite("ramp.png", 20, 10, [](int x, int y) {
                 // The largest values are 19 × 12 = 228 and 9 × 25 = 225, so neither channel
                 // spills into the next.
                 return 0xFF000000u | static_cast<uint32_t>(x * 12 << 16) |
                        static_cast<uint32_t>(y * 25 << 8);
             });
             // One texel more each way makes the sampling uneven. At y 17 and 11 high the picture
             // ends at 28, so the band from 27 to 29 hides just its top row.
             s->setContentSize(engine::Size(21, 11));
             return placed(s, 20, 17);
         },
         [&] { return placed(stage.solid("band.png", 200, 2, kBlue), 0, 27); }, PixelBox{0, 71, 200, 73}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SdlPixels alone = stage.render(c.under());
        engine::Node* root = engine::Node::create();
        root->addChild(c.under());
        engine::Sprite* cover = c.cover();
        root->addChild(cover);
        // A faded cover is left out of the colour check below: its blue of 200 over black does not
        // pass isBlue, which wants more than 200.
        const bool opaque = cover->getOpacity() == 255;
        const SdlPixels both = stage.render(root);
        // The counter belongs to the last frame rendered, so it is read here, after the frame with
        // the cover.
        EXPECT_EQ(stage.backend().getLastDrawCount(), c.drawn);
        int changed = 0;
        for (int y = 0; y < OffscreenStage::kHeight; ++y) {
            for (int x = 0; x < OffscreenStage::kWidth; ++x) {
                const bool inside =
                    x >= c.covered.x0 && x < c.covered.x1 && y >= c.covered.y0 && y < c.covered.y1;
                if (!inside) changed += both.at(x, y) != alone.at(x, y);
            }
        }
        EXPECT_EQ(changed, 0) << "pixels outside the cover that differ from the picture without it";
        if (opaque) {
            // The pixel is on the cover's top row, one in from its left edge, and away from the
            // hole of the holed picture.
            EXPECT_TRUE(isBlue(both.at(c.covered.x0 + 1, c.covered.y0)));
        }
    }
    // A picture over the cover stays.
    engine::Node* root = engine::Node::create();
    root->addChild(blue());
    root->addChild(placed(stage.solid("red.png", 20, 20, kRed), 40, 40));
    EXPECT_TRUE(isRed(stage.render(root).at(50, 50)));
    EXPECT_EQ(stage.backend().getLastDrawCount(), 2u);
}

// Draws the same button twice, once in a way that allows separate handling of its opaque core and
// once in a way that does not, and demands equal frames.
TEST_F(SdlDrawTest, PictureWithAnOpaqueCoreLooksTheSameCopiedInPartsAsBlendedWhole) {
    // A button: opaque inside, a border of every alpha around it, over a background whose every
    // pixel differs.
    auto button = [](int x, int y) -> uint32_t {
        // The distance in texels to the nearest edge of the 80 × 50 picture, 0 on the outermost
        // ring.
        const int edge = std::min({x, y, 79 - x, 49 - y});
        // Four rings form the border. Their alpha runs from 0 up to at most 3 × 60 + 39 = 219, so
        // none of them is opaque by accident, and everything from the fifth ring inwards is.
        const uint32_t alpha = edge >= 4 ? 0xFF : static_cast<uint32_t>(edge * 60 + (x * 7 + y * 3) % 40);
        // Red reaches 79 × 3 = 237 and green 49 × 5 = 245, so both stay within their byte.
        return alpha << 24 | static_cast<uint32_t>(x * 3 << 16) | static_cast<uint32_t>(y * 5 << 8) | 0x40;
    };
    auto ramp = [](int x, int y) {
        return 0xFF000000u | static_cast<uint32_t>(x % 256 << 16) | static_cast<uint32_t>(y * 2 << 8) | 0x80;
    };
    // Whole pixels let the copy go in parts; a quarter pixel off it goes whole to the same place.
    auto frame = [&](float x, const engine::Rect* atlas) {
        engine::Node* root = engine::Node::create();
        engine::Sprite* back =
            stage.sprite("ramp.png", OffscreenStage::kWidth, OffscreenStage::kHeight, ramp);
        back->setAnchorPoint(Vec2(0, 0));
        root->addChild(back);
        engine::Sprite* s = stage.sprite("button.png", 80, 50, button);
        if (atlas) s->setTextureRect(*atlas);
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(x, 20);
        root->addChild(s);
        return stage.render(root);
    };
    // The opaque core spans columns 4 to 76 and rows 4 to 46. This frame takes columns 20 to 80
    // and rows 0 to 40, so the core runs up to its left and bottom edges with no border there.
    const engine::Rect corner(20, 0, 60, 40);  // an atlas frame holding part of the core
    for (const engine::Rect* atlas : {static_cast<const engine::Rect*>(nullptr), &corner}) {
        SCOPED_TRACE(atlas ? "atlas frame" : "whole picture");
        const SdlPixels parts = frame(40.0f, atlas);
        // The background and the button count as two pieces, even if the button is copied in
        // parts. The count is read before the next frame replaces it.
        EXPECT_EQ(stage.backend().getLastDrawCount(), 2u);
        // The quarter pixel must not move the result, so the two frames are compared byte for
        // byte.
        EXPECT_EQ(parts.data(), frame(40.25f, atlas).data());
    }
}

// Draws real frames in a loop, not single pictures, since cached lines can only be dropped as
// frames go by.
TEST_F(SdlDrawTest, ChangingTextDoesNotPileUpRenderedLines) {
    engine::Scene* scene = engine::Scene::create();
    engine::Label* counter = engine::Label::createWithSystemFont("0", "", 20.0f);
    counter->setPosition(100, 50);
    scene->addChild(counter);
    engine::Label* steady = engine::Label::createWithSystemFont("steady", "", 20.0f);
    steady->setPosition(100, 20);
    scene->addChild(steady);
    auto& backend = stage.backend();
    // Each pass shows a number not shown before, so a cache that dropped nothing would hold about
    // 600 lines at the end.
    for (int frame = 0; frame < 600; ++frame) {
        counter->setString(std::to_string(frame));
        backend.beginFrame();
        backend.drawScene(scene);
        backend.present();
    }
    // The bound follows the number of frames the cache keeps, with some slack, and not the number
    // of texts drawn.
    EXPECT_LE(backend.getCachedTextCount(), engine::SdlTextCache::kKeepFrames + 40);
    // The current number and the steady label are both still in use, so at least their two lines
    // must remain.
    EXPECT_GT(backend.getCachedTextCount(), 1u);
}

}  // namespace
