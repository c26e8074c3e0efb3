/*
 * Shows the sort orders as table rows in a popup and turns a tap into the stored sort key.
 * Assigning the members fills the entries and builds the table; entering the scene adds the texts
 * and the close listener. A tapped row's index goes to choose, which stores the text, runs the
 * opener's callback and closes, while the close button just closes.
 */
#include "Csb/SceneStrengthen/PartsPopupSort.h"

#include "Common/GameAssert.h"
#include "Common/TableCellContent.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsPopupSortReader.h"
#include "Csb/SceneStrengthen/PartsSortCell.h"
#include "Work/WorkCommon.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

PartsPopupSort* PartsPopupSort::create() {
    auto* p = new PartsPopupSort();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsPopupSort* PartsPopupSort::createFromLayout() {
    // Registered before the load, because the loader needs the reader to build this class from the
    // layout. A root node of another type makes the cast, and so the result, null.
    PartsPopupSortReader::registerReader();
    return dynamic_cast<PartsPopupSort*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsPopupSort::onRegisterCustomClass() {}

void PartsPopupSort::onAssignMemberVariable() {
    // Filled before the table exists, because reloadData below already asks this object for the
    // row count.
    entries_ = WorkCommon::getSortLabelIds();
    button_ = dynamic_cast<engine::Button*>(getChildByName("button"));
    engine::Node* holder = getChildByName("_table");
    engine::Node* right = getChildByName("_posRight");
    engine::Node* bottom = getChildByName("_posBottom");
    engine::Node* height = getChildByName("_posHeight");
    if (!button_ || !holder || !right || !bottom || !height) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Marker nodes give the table its size: with right at x 600 and bottom at x 40 the width is
    // 560, and the height comes from the y values in the same way.
    tableWidth_ = right->getPositionX() - bottom->getPositionX();
    table_ = engine::TableView::create(
        this, engine::Size(tableWidth_, height->getPositionY() - bottom->getPositionY()));
    table_->setDirection(engine::ScrollView::Direction::VERTICAL);
    table_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    table_->setDelegate(this);
    table_->setPosition(bottom->getPosition());
    holder->addChild(table_);
    table_->reloadData();
}

void PartsPopupSort::onEnter() {
    PopupLayer::onEnter();
    setLocalZOrder(kZOrder);
    if (auto* title = dynamic_cast<engine::Label*>(getChildByName("_lblSort")))
        title->setString(CharacterScreenKit::text(kTitleStringId));
    if (!button_) return;
    if (auto* label = dynamic_cast<engine::Label*>(button_->getChildByName("_lblBtn")))
        label->setString(CharacterScreenKit::text(kCloseStringId));
    button_->setPressedActionEnabled(true);
    button_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) removeDialog(nullptr);
    });
}

void PartsPopupSort::choose(size_t entry) {
    // The flag lets one choice through; a second tap while the popup closes would otherwise store
    // another key and run the callback again.
    if (entry >= entries_.size() || chosen_) return;
    chosen_ = true;
    // The key is the displayed text, not its id. It is stored before the callback, since a re-sort
    // there would otherwise still read the old key.
    CharacterScreenKit::setSortKey(CharacterScreenKit::text(entries_[entry]));
    if (callback_) callback_();
    removeDialog(nullptr);
}

engine::Size PartsPopupSort::cellSizeForTable(engine::TableView*) {
    return engine::Size(tableWidth_, kRowHeight);
}

engine::TableViewCell* PartsPopupSort::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = TableCellContent::reusableCell(table);
    // The row content is centred in the cell: a table 560 wide puts it at (280, 35).
    auto* entry = TableCellContent::widgetOf<PartsSortCell>(
        cell, kCellTag, engine::Vec2(tableWidth_ * 0.5f, kRowHeight * 0.5f));
    if (entry && idx >= 0 && static_cast<size_t>(idx) < entries_.size())
        entry->setLabelName(CharacterScreenKit::text(entries_[static_cast<size_t>(idx)]));
    return cell;
}

ssize_t PartsPopupSort::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(entries_.size());
}

void PartsPopupSort::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // A negative index is dropped before the cast to an unsigned type would turn it into a huge
    // one.
    if (cell && cell->getIdx() >= 0) choose(static_cast<size_t>(cell->getIdx()));
}
