/*
 * Shows a list of texts as a table whose source and delegate are this same node. create hands the
 * rows to initWithRows, the table then asks back for count, size and cells, and a touch leaves
 * through onChoose.
 */
#include "Csb/SceneDebug/DebugTextTable.h"

#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

DebugTextTable* DebugTextTable::create(const engine::Size& size, float rowHeight, std::vector<std::string> rows) {
    auto* t = new DebugTextTable();
    if (!t->initWithRows(size, rowHeight, std::move(rows))) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool DebugTextTable::initWithRows(const engine::Size& size, float rowHeight, std::vector<std::string> rows) {
    if (!init()) return false;
    // The rows and the height are stored before the table is created and reloaded, because the
    // callbacks answer from them.
    rows_ = std::move(rows);
    rowHeight_ = rowHeight;
    setContentSize(size);
    table_ = engine::TableView::create(this, size);
    if (!table_) return false;
    table_->setDelegate(this);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    addChild(table_);
    table_->reloadData();
    return true;
}

engine::Size DebugTextTable::cellSizeForTable(engine::TableView*) { return {getContentSize().width, rowHeight_}; }

engine::TableViewCell* DebugTextTable::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(kLabelTag));
    // A recycled cell already carries its label under the tag, so the label is built once per cell
    // and afterwards only its text changes.
    if (!label) {
        label = engine::Label::createWithBMFont(kFont, "");
        label->setTag(kLabelTag);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(kTextInset, rowHeight_ * 0.5f);
        cell->addChild(label);
    }
    label->setString(rows_[static_cast<size_t>(idx)]);
    return cell;
}

ssize_t DebugTextTable::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(rows_.size()); }

void DebugTextTable::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // The index is checked while still signed; a cell without a valid row would otherwise become a
    // huge size_t.
    const ssize_t row = cell->getIdx();
    if (onChoose && row >= 0 && static_cast<size_t>(row) < rows_.size()) onChoose(static_cast<size_t>(row));
}
