// ScrollViewEx: cells stacked top to bottom or left to right, centred across, and centring a
// cell by its tag.
#include <gtest/gtest.h>

#include "Common/ScrollViewEx.h"
#include "engine/base/Scene.h"
#include "support/HeadlessStage.h"

using engine::Size;
using engine::Vec2;

namespace {
// Where a cell's lower-left corner stands in the view's own space.
Vec2 inView(ScrollViewEx* view, engine::Node* cell) {
    // Going through world space includes the container's scroll offset, which the cell's own
    // getPosition() leaves out.
    return view->convertToNodeSpace(cell->convertToWorldSpace(Vec2::zero()));
}

// The size is given twice, once to the node and once to addChildEx, and the two are kept equal
// here.
engine::Node* addCell(ScrollViewEx* view, const Size& size, int tag) {
    engine::Node* cell = engine::Node::create();
    cell->setContentSize(size);
    cell->setTag(tag);
    view->addChildEx(cell, size);
    return cell;
}
}  // namespace

TEST(ScrollViewEx, VerticalCellsStackFromTheTopCentredAcross) {
    HeadlessStage stage;
    ScrollViewEx* view = ScrollViewEx::create(ScrollViewEx::VERTICAL, Size(300, 400));
    stage.scene()->addChild(view);
    // The container does not exist until the first cell is added, so an update has to cope with
    // none.
    view->updateScrollView();  // nothing to place yet
    EXPECT_EQ(view->getContainer(), nullptr);
    engine::Node* a = addCell(view, Size(200, 100), 1);
    engine::Node* b = addCell(view, Size(300, 150), 2);
    engine::Node* c = addCell(view, Size(100, 50), 3);
    // Only the scrolling direction is summed, 100 + 150 + 50 = 300, and this happens as cells are
    // added, before any update. The width stays 0.
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(0, 300));
    EXPECT_EQ(a->getAnchorPoint(), Vec2::zero());
    view->updateScrollView();
    // Cells are placed downwards from the container's top: 300 - 100 = 200, then 200 - 150 = 50,
    // then 0. Across, each is centred in the view: (300 - 200) / 2 = 50.
    EXPECT_EQ(a->getPosition(), Vec2(50, 200));
    EXPECT_EQ(b->getPosition(), Vec2(0, 50));
    EXPECT_EQ(c->getPosition(), Vec2(100, 0));
    // The content is 300 high in a view of 400, so the container is raised by 100: 200 + 100 =
    // 300.
    EXPECT_EQ(inView(view, a), Vec2(50, 300)) << "a short list stands at the view's top";

    for (int i = 0; i < 5; ++i) addCell(view, Size(300, 150), 10 + i);  // 1050 in all
    view->updateScrollView();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 400.0f - 1050.0f);
    EXPECT_FLOAT_EQ(inView(view, a).y + 100.0f, 400.0f) << "the top is shown";

    view->clear();
    EXPECT_EQ(view->getCellCount(), 0u);
    EXPECT_EQ(view->getContainer()->getContentSize(), Size::zero());
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST(ScrollViewEx, HorizontalCellsRunLeftToRightAndCentreByTag) {
    HeadlessStage stage;
    ScrollViewEx* view = ScrollViewEx::create(ScrollViewEx::HORIZONTAL, Size(300, 200));
    stage.scene()->addChild(view);
    engine::Node* a = addCell(view, Size(100, 50), 1);
    engine::Node* b = addCell(view, Size(150, 100), 2);
    engine::Node* c = addCell(view, Size(200, 200), 3);
    view->updateScrollView();
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(450, 0));
    // Across the row, y is (200 - 50) / 2 = 75. Along it, x is the sum of the widths before the
    // cell: 0, 100, 250.
    EXPECT_EQ(a->getPosition(), Vec2(0, 75));
    EXPECT_EQ(b->getPosition(), Vec2(100, 50));
    EXPECT_EQ(c->getPosition(), Vec2(250, 0));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.0f);

    // Half the given width, less half the cell's width, less the cell's x, gives the container's
    // position.
    view->setCenterObjectByTag(2, Size(300, 200));  // 150 - 75 - 100
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -25.0f);
    EXPECT_FLOAT_EQ(inView(view, b).x + 75.0f, 150.0f);
    // 150 - 100 - 250 = -200 would show empty space past the last cell, so the position stops at
    // 300 - 450 = -150.
    view->setCenterObjectByTag(3, Size(300, 200));  // -200 asked; the end of the row is -150
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -150.0f);
    view->setCenterObjectByTag(99, Size(300, 200));  // no such cell: stays
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -150.0f);
}
