/*
 * Shows a long list with few cells by keeping row boundaries in positions_ and cells only for rows
 * in view. reloadData measures the rows and sizes the container, then updateVisibleCells recycles
 * cells that left the view and asks the data source for missing ones; each scroll repeats that
 * last step. Cells move between used_ and free_, and updating_ blocks nested refreshes. Nothing
 * appears before the first reloadData.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Touch.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* t = new TableView();
    if (!t->init()) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    t->dataSource_ = dataSource;
    t->setContentSize(viewSize);
    return t;
}

bool TableView::init() {
    return ScrollView::init();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // Row positions depend on the order, so a loaded table is rebuilt; otherwise the next load
    // picks it up.
    if (loaded_) reloadData();
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    // positions_ has one entry more than there are rows, so idx + 1 must exist too.
    if (idx < 0 || static_cast<size_t>(idx) + 1 >= positions_.size()) return Vec2::zero();
    const size_t i = static_cast<size_t>(idx);
    if (!vertical()) return Vec2(positions_[i], 0.0f);
    if (fillOrder_ == VerticalFillOrder::BOTTOM_UP) return Vec2(0.0f, positions_[i]);
    // Measured down from the container's top. Heights 40 and 60 give positions 0, 40, 100; in a
    // container 200 high, row 0 sits at 160 and row 1 at 100.
    return Vec2(0.0f, getInnerContainerSize().height - positions_[i + 1]);
}

ssize_t TableView::indexFromOffset(const Vec2& containerPoint) const {
    const ssize_t count = positions_.empty() ? 0 : static_cast<ssize_t>(positions_.size()) - 1;
    for (ssize_t i = 0; i < count; ++i) {
        const Vec2 start = offsetFromIndex(i);
        const float length = positions_[i + 1] - positions_[i];
        const float along = vertical() ? containerPoint.y - start.y : containerPoint.x - start.x;
        // The half-open range gives a point on a shared border to one row only. Space beyond the
        // rows yields -1.
        if (along >= 0.0f && along < length) return i;
    }
    return -1;
}

void TableView::updateCellPositions() {
    positions_.clear();
    // Without a data source there are no rows, and positions_ holds just the 0.
    const ssize_t count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    float at = 0.0f;
    positions_.push_back(at);
    for (ssize_t i = 0; i < count; ++i) {
        const Size s = dataSource_->tableCellSizeForIndex(this, i);
        at += vertical() ? s.height : s.width;
        positions_.push_back(at);
    }
    const Size& view = getContentSize();
    setInnerContainerSize(vertical() ? Size(view.width, at) : Size(at, view.height));
}

void TableView::reloadData() {
    // Walks a copy, because recycle erases from used_.
    for (auto& cell : std::vector<RefPtr<TableViewCell>>(used_)) recycle(cell.get());
    used_.clear();
    updating_ = true;  // the size change below must not fill cells from stale rows
    updateCellPositions();
    if (!loaded_) {
        loaded_ = true;
        // The lowest y shows the top: a view 200 high over a container of 500 starts at -300.
        if (vertical())
            setInnerContainerPosition(Vec2(0.0f, getMinOffset().y));
        else
            setInnerContainerPosition(Vec2::zero());
    }
    updating_ = false;
    updateVisibleCells();
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    for (const auto& cell : used_) {
        if (cell->getIdx() == idx) return cell.get();
    }
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    // This reference keeps the cell alive while its slot in free_ is erased.
    RefPtr<TableViewCell> cell = free_.front();
    free_.erase(free_.begin());
    // The caller holds it only through the autorelease pool until it is added again.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void TableView::recycle(TableViewCell* cell) {
    // The delegate hears first, while the cell still has its index and parent.
    if (delegate_) delegate_->tableCellWillRecycle(this, cell);
    // Held here because leaving used_ and the parent could drop the last references.
    RefPtr<TableViewCell> keep(cell);
    used_.erase(std::remove_if(used_.begin(), used_.end(), [&](const auto& c) { return c.get() == cell; }),
                used_.end());
    if (cell->getParent()) cell->removeFromParent();
    cell->reset();
    free_.push_back(keep);
}

void TableView::placeCell(TableViewCell* cell, ssize_t idx) {
    cell->setIdx(idx);
    // offsetFromIndex returns a lower-left corner, so the anchor must be there too.
    cell->setAnchorPoint(Vec2::zero());
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParent();
        getContainer()->addChild(cell);
    }
    used_.emplace_back(cell);
}

bool TableView::isRowInView(ssize_t idx) const {
    if (idx < 0 || static_cast<size_t>(idx) + 1 >= positions_.size()) return false;
    const Vec2 offset = getInnerContainerPosition();
    const Size& view = getContentSize();
    // The view's near edge in container coordinates is the negated offset. With offset -300 and
    // view 200 it covers 300 to 500; a row from 260 to 300 only touches it and is out.
    const float lo = vertical() ? -offset.y : -offset.x;
    const float hi = lo + (vertical() ? view.height : view.width);
    const Vec2 start = offsetFromIndex(idx);
    const float s = vertical() ? start.y : start.x;
    const float e = s + positions_[idx + 1] - positions_[idx];
    return e > lo && s < hi;
}

void TableView::updateCellAtIndex(ssize_t idx) {
    // A row out of view gets its cell when it scrolls in.
    if (!dataSource_ || !isRowInView(idx)) return;
    // Recycling first lets the data source dequeue this very cell for the new content.
    if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
    if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx)) placeCell(cell, idx);
}

void TableView::updateVisibleCells() {
    if (updating_ || !dataSource_ || positions_.empty()) return;
    // A data source or delegate that scrolls the table during the loops would otherwise re-enter
    // them through onScrolled.
    updating_ = true;
    // Departed rows go first, so their cells are free for the rows filled below.
    for (auto& cell : std::vector<RefPtr<TableViewCell>>(used_)) {
        if (!isRowInView(cell->getIdx())) recycle(cell.get());
    }
    const ssize_t count = static_cast<ssize_t>(positions_.size()) - 1;
    for (ssize_t i = 0; i < count; ++i) {
        if (!isRowInView(i) || cellAtIndex(i)) continue;
        // A null cell leaves the row empty, and it is asked for again at the next refresh.
        if (TableViewCell* cell = dataSource_->tableCellAtIndex(this, i)) placeCell(cell, i);
    }
    updating_ = false;
}

void TableView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated)
        scrollToPosition(offset, 0.15f, true);
    else
        setInnerContainerPosition(offset);
}

void TableView::onScrolled() {
    // Cells are refreshed before the delegate is told, so it normally finds them matching the new
    // offset.
    updateVisibleCells();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void TableView::onTouchTapped(Touch* touch) {
    if (!delegate_) return;
    // Converting into container space already accounts for the scroll offset.
    const Vec2 local = getContainer()->convertToNodeSpace(touch->getLocation());
    if (TableViewCell* cell = cellAtIndex(indexFromOffset(local))) {
        // Keeps the cell alive if the delegate reloads the table from this call.
        RefPtr<TableViewCell> keep(cell);
        delegate_->tableCellTouched(this, cell);
    }
}

}  // namespace engine
