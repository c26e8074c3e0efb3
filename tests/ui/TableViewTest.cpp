// TableView: which rows get cells, where they stand, how cells are reused, and taps on rows.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/Scene.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

namespace {

// Rows of 50 points (every fifth one 100) in a 200 x 200 view.
struct Rows : engine::TableViewDataSource, engine::TableViewDelegate {
    ssize_t count = 20;
    int made = 0;
    int reused = 0;
    std::vector<ssize_t> asked;
    std::vector<ssize_t> touched;
    std::vector<ssize_t> recycled;

    engine::Size tableCellSizeForIndex(TableView*, ssize_t idx) override {
        return engine::Size(200, idx % 5 == 4 ? 100 : 50);
    }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            EXPECT_EQ(cell->getIdx(), TableViewCell::kInvalidIndex) << "a reused cell was reset";
        } else {
            cell = TableViewCell::create();
            cell->setContentSize(engine::Size(200, 50));
            ++made;
        }
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override {
        recycled.push_back(cell->getIdx());
    }
};

std::set<ssize_t> shownRows(TableView* t, ssize_t count) {
    std::set<ssize_t> rows;
    for (ssize_t i = 0; i < count; ++i) {
        if (t->cellAtIndex(i)) rows.insert(i);
    }
    return rows;
}

}  // namespace

TEST(TableView, FillOrdersPlaceRowsFromTheirEnd) {
    HeadlessStage stage;
    Rows rows;
    rows.count = 6;  // heights 50,50,50,50,100,50: 350 in all
    TableView* t = TableView::create(&rows, engine::Size(200, 200));
    stage.scene()->addChild(t);
    struct Case {
        TableView::VerticalFillOrder order;
        ssize_t idx;
        float y;
    } cases[] = {
        {TableView::VerticalFillOrder::TOP_DOWN, 0, 300},  {TableView::VerticalFillOrder::TOP_DOWN, 4, 50},
        {TableView::VerticalFillOrder::TOP_DOWN, 5, 0},    {TableView::VerticalFillOrder::BOTTOM_UP, 0, 0},
        {TableView::VerticalFillOrder::BOTTOM_UP, 4, 200}, {TableView::VerticalFillOrder::BOTTOM_UP, 5, 300},
    };
    for (const auto& c : cases) {
        t->setVerticalFillOrder(c.order);
        t->reloadData();
        EXPECT_FLOAT_EQ(t->offsetFromIndex(c.idx).y, c.y) << c.idx;
        EXPECT_EQ(t->indexFromOffset(Vec2(10, c.y + 1)), c.idx);
    }
    EXPECT_EQ(t->indexFromOffset(Vec2(10, 351)), -1);
}

TEST(TableView, OnlyRowsInViewHaveCellsAndScrolledOutCellsAreReused) {
    HeadlessStage stage;
    Rows rows;  // 20 rows: 16 of 50 and 4 of 100 = 1200
    TableView* t = TableView::create(&rows, engine::Size(200, 200));
    t->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    stage.scene()->addChild(t);
    t->reloadData();

    // The first load shows the top: rows 0..3 (the 200 points below the container's top).
    EXPECT_FLOAT_EQ(t->getContentOffset().y, -1000.0f);
    EXPECT_EQ(t->minContainerOffset().y, -1000.0f);
    EXPECT_EQ(shownRows(t, 20), (std::set<ssize_t>{0, 1, 2, 3}));
    EXPECT_EQ(rows.made, 4);
    TableViewCell* first = t->cellAtIndex(0);
    EXPECT_FLOAT_EQ(first->getPositionY(), 1150.0f);

    // 100 points down: rows 0 and 1 leave; rows 4 (100 tall) and 5 come in on their cells.
    t->setContentOffset(Vec2(0, -900));
    EXPECT_EQ(shownRows(t, 20), (std::set<ssize_t>{2, 3, 4}));
    t->setContentOffset(Vec2(0, -850));
    EXPECT_EQ(shownRows(t, 20), (std::set<ssize_t>{3, 4, 5}));
    EXPECT_EQ(rows.made, 4) << "no cell made beyond the first screen";
    EXPECT_GE(rows.reused, 2);
    EXPECT_EQ(t->cellAtIndex(4)->getPositionY(), 1200.0f - 300.0f);

    // Offsets outside the range stop at its ends.
    t->setContentOffset(Vec2(0, 400));
    EXPECT_FLOAT_EQ(t->getContentOffset().y, 0.0f);
    EXPECT_TRUE(shownRows(t, 20).count(19));

    // A later reload keeps the offset; one with fewer rows keeps it inside the new range.
    t->setContentOffset(Vec2(0, -500));
    t->reloadData();
    EXPECT_FLOAT_EQ(t->getContentOffset().y, -500.0f);
    rows.count = 3;
    t->reloadData();
    EXPECT_FLOAT_EQ(t->getContentOffset().y, 0.0f);
    EXPECT_EQ(shownRows(t, 20), (std::set<ssize_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(t->cellAtIndex(0)->getPositionY(), 150.0f) << "short lists start at the top";
}

TEST(TableView, UpdateCellAtIndexAsksAgainAndTapsReachTheDelegate) {
    HeadlessStage stage;
    Rows rows;
    TableView* t = TableView::create(&rows, engine::Size(200, 200));
    t->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    t->setDelegate(&rows);
    t->setPosition(100, 100);
    stage.scene()->addChild(t);
    t->reloadData();
    rows.asked.clear();
    t->updateCellAtIndex(2);
    EXPECT_EQ(rows.asked, (std::vector<ssize_t>{2}));
    EXPECT_EQ(rows.recycled.back(), 2);
    t->updateCellAtIndex(12);  // out of view: nothing to ask
    t->updateCellAtIndex(99);
    EXPECT_EQ(rows.asked.size(), 1u);

    // Row 1 spans view y 100..150, world y 200..250.
    EXPECT_TRUE(UiDriver::tapAt(Vec2(150, 220)));
    EXPECT_EQ(rows.touched, (std::vector<ssize_t>{1}));
    // A drag is no tap.
    UiDriver::press(Vec2(150, 220));
    UiDriver::moveTo(Vec2(150, 260));
    UiDriver::release(Vec2(150, 260));
    EXPECT_EQ(rows.touched.size(), 1u);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, -1000.0f + 40.0f);
    // Outside the view the table takes nothing.
    EXPECT_FALSE(UiDriver::tapAt(Vec2(150, 320)));
}
