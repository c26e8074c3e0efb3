/*
 * Provides titled rows for table-based lists, along with the helpers that create such a table and
 * fill its cells. A list calls createTable once with its data source and delegate, then answers
 * cell requests through cellAt. That takes a reusable table cell, finds or makes the row widget
 * under kCellTag, and sets its title and look. rowOf finds the same widget again from a cell.
 */
#include "Csb/SceneMenu/PartsMenuCell.h"

#include "Common/GameAssert.h"
#include "Common/TableCellContent.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/SceneMenu/PartsMenuCellReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
constexpr unsigned char kOpaque = 255;
constexpr unsigned char kFaded = 120;
}  // namespace

PartsMenuCell* PartsMenuCell::create() {
    auto* c = new PartsMenuCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsMenuCell* PartsMenuCell::createFromLayout() {
    PartsMenuCellReader::registerReader();
    return dynamic_cast<PartsMenuCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsMenuCell::onAssignMemberVariable() {
    bg_ = getChildByName("_bg");
    lblStage_ = dynamic_cast<engine::Label*>(getChildByName("_lblStage"));
    if (!bg_ || !lblStage_) GAME_ASSERT_REPORT();
}

void PartsMenuCell::setTitle(const std::string& text) {
    if (lblStage_) lblStage_->setString(text);
}

// Changes the look alone; a list that must ignore taps on a disabled row has to check that itself.
void PartsMenuCell::setEnabled(bool enabled) {
    if (bg_) bg_->setColor(enabled ? kWhite : kGrey);
    if (lblStage_) lblStage_->setOpacity(enabled ? kOpaque : kFaded);
}

engine::TableView* PartsMenuCell::createTable(PartsLargeTable* frame, engine::TableViewDataSource* source,
                                              engine::TableViewDelegate* delegate) {
    if (!frame) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    return frame->addContentTable(source, delegate, kTableWidth);
}

engine::TableViewCell* PartsMenuCell::cellAt(engine::TableView* table, const std::string& title, bool enabled) {
    engine::TableViewCell* cell = TableCellContent::reusableCell(table);
    // Placed at the middle of the cell, (320, 67.5).
    PartsMenuCell* row = TableCellContent::widgetOf<PartsMenuCell>(
        cell, kCellTag, engine::Vec2(kTableWidth * 0.5f, kCellHeight * 0.5f));
    // If the row cannot be made, the table still gets a valid cell, just without a title.
    if (!row) return cell;
    row->setTitle(title);
    // Set for enabled rows too, since a reused row may still be grey.
    row->setEnabled(enabled);
    return cell;
}

PartsMenuCell* PartsMenuCell::rowOf(engine::TableViewCell* cell) {
    // Null for a null cell or one that holds no row.
    return cell ? dynamic_cast<PartsMenuCell*>(cell->getChildByTag(kCellTag)) : nullptr;
}
