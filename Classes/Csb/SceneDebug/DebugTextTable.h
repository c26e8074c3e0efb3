/*
 * Declares a reusable text list that owns its rows and serves them to a table view. The user
 * creates it with the rows, sets onChoose and adds the node to a parent; the rows are fixed from
 * then on, since no method replaces them.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Node.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class TableView;
}

// The developer screens' list: one text per row of equal height; a touched row is handed to
// `onChoose` by its index.
class DebugTextTable : public engine::Node, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr const char* kFont = "font_white_2.fnt";
    // Finds the text label again inside a recycled cell.
    static constexpr int kLabelTag = 1;
    static constexpr float kTextInset = 20.0f;

    static DebugTextTable* create(const engine::Size& size, float rowHeight, std::vector<std::string> rows);

    // May stay empty, in which case touches do nothing.
    std::function<void(size_t row)> onChoose;
    engine::TableView* getTableView() const { return table_; }
    const std::vector<std::string>& getRows() const { return rows_; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

protected:
    DebugTextTable() = default;

private:
    bool initWithRows(const engine::Size& size, float rowHeight, std::vector<std::string> rows);

    // Null until initWithRows has succeeded; create returns no object when that fails.
    engine::TableView* table_ = nullptr;
    std::vector<std::string> rows_;
    float rowHeight_ = 0.0f;
};
