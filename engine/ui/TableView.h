#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A scroll view of rows from a data source, keeping cells only for the rows in view and
// handing the others back for reuse. TOP_DOWN puts row 0 at the top, BOTTOM_UP at the bottom;
// horizontal tables run left to right. The content offset is the container's position
// (see ScrollView); the first reloadData shows the start, later ones keep the offset.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // The data source and delegate are not owned.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool init() override;

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();
    // The cell now showing the row, or null when it is out of view.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // Asks the data source again for a row in view; rows out of view are left alone.
    void updateCellAtIndex(ssize_t idx);
    // A recycled cell, or null.
    TableViewCell* dequeueCell();

    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const { return getInnerContainerPosition(); }
    Vec2 minContainerOffset() const { return getMinOffset(); }
    Vec2 maxContainerOffset() const { return getMaxOffset(); }
    Node* getContainer() const { return getInnerContainer(); }
    const Size& getViewSize() const { return getContentSize(); }

    // Where the row sits in the container (lower-left corner of the cell).
    Vec2 offsetFromIndex(ssize_t idx) const;
    // The row at a point of the container, or -1.
    ssize_t indexFromOffset(const Vec2& containerPoint) const;
    bool isRowInView(ssize_t idx) const;

protected:
    TableView() = default;
    void onScrolled() override;
    void onTouchTapped(Touch* touch) override;

private:
    bool vertical() const { return getDirection() != Direction::HORIZONTAL; }
    void updateCellPositions();
    void updateVisibleCells();
    void recycle(TableViewCell* cell);
    void placeCell(TableViewCell* cell, ssize_t idx);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BOTTOM_UP;
    std::vector<float> positions_;  // start of each row along the scroll axis, plus the total
    std::vector<RefPtr<TableViewCell>> used_;
    std::vector<RefPtr<TableViewCell>> free_;
    bool loaded_ = false;
    bool updating_ = false;
};

}  // namespace engine
