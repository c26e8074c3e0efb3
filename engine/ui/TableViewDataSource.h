#pragma once

#include <sys/types.h>

#include "engine/base/Size.h"

namespace engine {

class TableView;
class TableViewCell;

// Supplies the rows of a TableView.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Size of one row; defaults to cellSizeForTable for tables of equal rows.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table) {
        (void)table;
        return Size::zero();
    }
    // A cell for the row: dequeueCell() first, a new TableViewCell when it gives none.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
