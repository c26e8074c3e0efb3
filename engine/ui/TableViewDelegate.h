#pragma once

namespace engine {

class TableView;
class TableViewCell;

// Hears what happens to the rows of a TableView.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A touch began and ended on the cell without dragging the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // Just before the cell leaves the table for the free list.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
        (void)table;
        (void)cell;
    }
    virtual void scrollViewDidScroll(TableView* table) { (void)table; }
};

}  // namespace engine
