/*
 * These tests call the view mapping, the wheel scrolling and the search for a scroll view
 * directly, without SDL events. Each starts from a reset director with an 852 × 1136 design, but
 * no scene is run: the views are built by hand and searched from a bare root node. Scroll results
 * are read from the inner container's position, or from the page index for a page view.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/Director.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        director->setDesignResolutionSize(852, 1136, engine::ResolutionPolicy::Kind::NO_BORDER);
    }
    void TearDown() override { director->reset(); }
    engine::Director* director = engine::Director::getInstance();
};

struct ViewCase {
    const char* name;
    int outputW, outputH, windowW, windowH;
    // Output pixels count y from the top, design points from the bottom, which is why design y
    // 1136 lands on output y 0 in the cases.
    Vec2 centre;   // output pixel of the design centre (426, 568)
    Vec2 topLeft;  // output pixel of the visible area's top-left corner (106, 1136)
};

// Both directions are checked, since the output and the window may differ in size. In the
// high-density case the centre is drawn at output (320, 568), and 320 * 320 / 640 = 160 gives the
// window x to click.
TEST_F(SdlInputTest, DesignPointsMapToTheOutputAndWindowPointsBack) {
    // The default frame is 640 × 1136: the central 640 design columns show.
    const ViewCase cases[] = {
        {"frame size", 640, 1136, 640, 1136, {320, 568}, {0, 0}},
        {"half-size window", 320, 568, 320, 568, {160, 284}, {0, 0}},
        {"high-density display", 640, 1136, 320, 568, {320, 568}, {0, 0}},
        {"wider window, bars at the sides", 700, 1136, 700, 1136, {350, 568}, {30, 0}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SdlView view = engine::SdlView::make(*director, c.outputW, c.outputH, c.windowW, c.windowH);
        const Vec2 centre = view.designToOutput().apply(Vec2(426, 568));
        const Vec2 corner = view.designToOutput().apply(Vec2(106, 1136));
        EXPECT_TRUE(centre.fuzzyEquals(c.centre, 1e-3f)) << centre.x << "," << centre.y;
        EXPECT_TRUE(corner.fuzzyEquals(c.topLeft, 1e-3f)) << corner.x << "," << corner.y;
        // A click where the centre is drawn touches the design centre.
        const Vec2 window(c.centre.x * c.windowW / c.outputW, c.centre.y * c.windowH / c.outputH);
        const Vec2 touched = view.windowToDesign(*director, window);
        EXPECT_TRUE(touched.fuzzyEquals(Vec2(426, 568), 1e-2f)) << touched.x << "," << touched.y;
    }
}

// The view is 100 × 100, so the container's offset runs from 100 minus the inner size up to 0. An
// inner height of 300 gives -200 at the top and 0 at the bottom.
engine::ScrollView* makeScrollView(engine::ScrollView::Direction direction, const engine::Size& inner) {
    auto* view = engine::ScrollView::create();
    view->setDirection(direction);
    view->setContentSize(engine::Size(100, 100));
    view->setInnerContainerSize(inner);
    return view;
}

TEST_F(SdlInputTest, WheelScrollsTowardsTheWheelAndStopsAtTheEnds) {
    using D = engine::ScrollView::Direction;
    // The single-notch expectations need a step of at most 200, the distance between the two ends;
    // a larger one would be stopped short.
    const float step = engine::SdlInput::kWheelStep;
    engine::ScrollView* vertical = makeScrollView(D::VERTICAL, engine::Size(100, 300));
    vertical->jumpToTop();
    ASSERT_FLOAT_EQ(vertical->getInnerContainerPosition().y, -200.0f);
    engine::SdlInput::scroll(vertical, 0.0f, 1.0f);  // one notch towards the bottom
    EXPECT_FLOAT_EQ(vertical->getInnerContainerPosition().y, -200.0f + step);
    // Ten notches back would overshoot the top, so the offset must stop at -200.
    engine::SdlInput::scroll(vertical, 0.0f, -10.0f);
    EXPECT_FLOAT_EQ(vertical->getInnerContainerPosition().y, -200.0f);

    engine::ScrollView* horizontal = makeScrollView(D::HORIZONTAL, engine::Size(300, 100));
    horizontal->jumpToLeft();
    // An ordinary wheel (no sideways axis) scrolls a horizontal list too.
    engine::SdlInput::scroll(horizontal, 0.0f, 1.0f);
    // Sideways the start is offset 0, and moving on makes it negative, the reverse of the vertical
    // case.
    EXPECT_FLOAT_EQ(horizontal->getInnerContainerPosition().x, -step);
    engine::SdlInput::scroll(horizontal, -1.0f, 0.0f);
    EXPECT_FLOAT_EQ(horizontal->getInnerContainerPosition().x, 0.0f);

    auto* pages = engine::PageView::create();
    pages->setContentSize(engine::Size(100, 100));
    // With three pages, index 1 has a neighbour on both sides, so a jump of two pages would show.
    for (int i = 0; i < 3; ++i) pages->addPage(engine::Node::create());
    engine::SdlInput::scroll(pages, 0.0f, 1.0f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // Half a notch still turns one whole page: the direction counts here, not the amount.
    engine::SdlInput::scroll(pages, -0.5f, 0.0f);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

TEST_F(SdlInputTest, WheelFindsTheInnermostVisibleScrollViewUnderThePointer) {
    using D = engine::ScrollView::Direction;
    engine::Node* root = engine::Node::create();
    engine::ScrollView* outer = makeScrollView(D::VERTICAL, engine::Size(100, 300));
    outer->setPosition(0, 0);
    root->addChild(outer);
    engine::ScrollView* inner = makeScrollView(D::HORIZONTAL, engine::Size(300, 100));
    inner->setContentSize(engine::Size(50, 50));
    outer->addChild(inner);  // lands in the inner container, at its bottom-left
    // At the bottom the container's offset is 0, so the inner view covers 0..50 both ways. Left at
    // the top, it would lie 200 lower, away from the tested points.
    outer->jumpToBottom();
    // This one covers x 200..300 and y 0..100, so (250, 50) is inside it, yet a view with no
    // scroll direction must not be found.
    engine::ScrollView* off = makeScrollView(D::NONE, engine::Size(100, 100));
    off->setPosition(200, 0);
    root->addChild(off);

    engine::SdlInput input;
    EXPECT_EQ(input.findScrollable(root, Vec2(10, 10)), inner);
    EXPECT_EQ(input.findScrollable(root, Vec2(80, 80)), outer);
    EXPECT_EQ(input.findScrollable(root, Vec2(250, 50)), nullptr);
    // Hiding the inner view must let the search fall back to the one around it.
    inner->setVisible(false);
    EXPECT_EQ(input.findScrollable(root, Vec2(10, 10)), outer);
}

}  // namespace
