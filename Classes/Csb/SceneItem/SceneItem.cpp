/*
 * Shows the master items as a scrolling grid with a detail panel and an owned/total counter. On
 * entering, the labels are refreshed, and the table is built if there is none yet. reloadTable()
 * copies and sorts the items into items_ and derives rows_, from which the table callbacks build
 * rows of icons. A tap on an icon updates the detail panel first and then reloads the table in
 * place, because the rows read the framed item's id from the panel.
 */
#include "Csb/SceneItem/SceneItem.h"

#include <algorithm>

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TableCellContent.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneItem/PartsItemCell.h"
#include "Csb/SceneItem/PartsItemCellReader.h"
#include "Csb/SceneItem/PartsItemIcon.h"
#include "Csb/SceneItem/SceneItemReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

SceneItem* SceneItem::create() {
    auto* s = new SceneItem();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneItem* SceneItem::createFromLayout() {
    SceneItemReader::registerReader();
    return dynamic_cast<SceneItem*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

// The casts of _largePopup and _itemCell in onAssignMemberVariable depend on these two readers.
void SceneItem::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
    PartsItemCellReader::registerReader();
}

void SceneItem::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    posT_ = getChildByName("_posT");
    itemCell_ = dynamic_cast<PartsItemCell*>(getChildByName("_itemCell"));
    lblSyojisu_ = dynamic_cast<engine::Label*>(getChildByName("_lblSyojisu"));
    lblPossetion_ = dynamic_cast<engine::Label*>(getChildByName("_lblPossetion"));
    // The total is a child of the slash, which is a child of the owned number, so moving the
    // number carries both along.
    engine::Node* slash = lblPossetion_ ? lblPossetion_->getChildByName("_lblSlash") : nullptr;
    lblMax_ = slash ? dynamic_cast<engine::Label*>(slash->getChildByName("_lblMax")) : nullptr;
    if (!largePopup_ || !posT_ || !itemCell_ || !lblSyojisu_ || !lblPossetion_ || !lblMax_) GAME_ASSERT_REPORT();
}

void SceneItem::onEnter() {
    PopupLayer::onEnter();
    // Runs on each entry, so the counts are current even when the table is kept.
    initLabel();
    if (table_) return;  // entered again: the table is there
    initLargeTable(CommonText::get(kTitleStringId));
    initTableView();
    initItemCell();
}

void SceneItem::initLabel() {
    if (!lblSyojisu_ || !lblPossetion_ || !lblMax_) return;
    lblSyojisu_->setString(CommonText::get(kOwnedStringId));
    // Counts the owned records, not the sum of their quantities.
    lblPossetion_->setString(std::to_string(IDataTableItemManager::getInstance()->getItemVector().size()));
    lblMax_->setString(std::to_string(MDataTableItemManager::getInstance()->getItemList().size()));
    // Finds the caption's left edge from its anchor. At x 200 with anchor 0.5, width 100 and scale
    // 0.5 it is 200 - 25 = 175; the number then goes to 175 + 50 + 12 = 237.
    const float left = lblSyojisu_->getPositionX() - lblSyojisu_->getAnchorPoint().x *
                                                         lblSyojisu_->getContentSize().width * lblSyojisu_->getScaleX();
    lblPossetion_->setPositionX(left + lblSyojisu_->getContentSize().width * lblSyojisu_->getScaleX() + kLabelGap);
    // The slash and the total follow the number, in the number's own space.
    if (engine::Node* slash = lblMax_->getParent()) {
        slash->setPositionX(lblPossetion_->getContentSize().width);
        lblMax_->setPositionX(slash->getContentSize().width);
    }
}

void SceneItem::initLargeTable(const std::string& title) {
    if (!largePopup_) return;
    largePopup_->setTitle(title);
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
}

void SceneItem::initTableView() {
    if (!largePopup_ || !posT_) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Kept in a member because tableCellAtIndex needs the same height for the touch band.
    tableHeight_ = largePopup_->heightBelow(posT_);
    // The rows are not loaded yet, so until reloadTable() runs the table is told there are 0 rows.
    table_ = largePopup_->addContentTable(this, this, kTableWidth, tableHeight_);
    reloadTable();
}

void SceneItem::initItemCell() {
    if (itemCell_) itemCell_->clear();
}

// Rounds up so that a part-filled row counts: 10 items give 14 / 5 = 2 rows, 11 give 15 / 5 = 3.
int SceneItem::rowsFor(int itemCount) { return itemCount <= 0 ? 0 : (itemCount + kColumns - 1) / kColumns; }

void SceneItem::reloadTable() {
    items_ = MDataTableItemManager::getInstance()->getItemList();
    // Stable, so items with equal numbers stay in master order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const MData::Item& a, const MData::Item& b) { return a.number < b.number; });
    rows_ = rowsFor(static_cast<int>(items_.size()));
    reloadTable(false);
}

void SceneItem::reloadTable(bool keepOffset) {
    if (!table_) return;
    // Read before reloadData, which may move the content.
    const engine::Vec2 offset = table_->getContentOffset();
    table_->reloadData();
    if (keepOffset) table_->setContentOffset(offset);
}

engine::Size SceneItem::cellSizeForTable(engine::TableView* table) {
    return engine::Size(table ? table->getContentSize().width : kTableWidth, kRowHeight);
}

// Fills one row of icons. The cell may be a recycled one from another row, so icons already there
// are found by their column tag and refilled, and new ones are made just for empty columns.
engine::TableViewCell* SceneItem::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = TableCellContent::reusableCell(table);
    // The item last given to the panel's setItemId, or 0 before that.
    const int selected = itemCell_ ? itemCell_->getItemId() : 0;
    // The icons must not answer touches outside the list's visible band.
    const engine::Rect band = CharacterScreenKit::visibleBand(largePopup_ ? largePopup_->getPosBottom() : nullptr,
                                                              tableHeight_);
    for (int c = 0; c < kColumns; ++c) {
        const size_t index = static_cast<size_t>(idx) * kColumns + static_cast<size_t>(c);
        auto* icon = dynamic_cast<PartsItemIcon*>(cell->getChildByTag(c));
        // Clears columns past the end. With 12 items, row 2 holds indexes 10 and 11, and icons
        // left in columns 2 to 4 are removed. A negative idx would wrap to a huge index, so it is
        // tested itself.
        if (idx < 0 || index >= items_.size()) {
            if (icon) icon->removeFromParent();
            continue;
        }
        if (!icon) {
            icon = PartsItemIcon::createFromLayout();
            if (!icon) {
                GAME_ASSERT_REPORT();
                continue;
            }
            const float width = icon->getContentSize().width;
            // Spreads the spare width over six gaps, cut to whole units. Icons 100 wide leave 140,
            // so the gap is 23 and the columns start at 23, 146, 269 and so on.
            const int gap = static_cast<int>((kTableWidth - kColumns * width) / (kColumns + 1));
            icon->setPosition(c * width + (c + 1) * gap, (kRowHeight - icon->getContentSize().height) * 0.5f);
            icon->setCallback([this](PartsItemIcon* touched) { onIconTouched(touched); });
            cell->addChild(icon, 0, c);
        }
        // The band limits touches by height; in width the whole screen is accepted.
        icon->setTouchRect(engine::Rect(0.0f, band.origin.y, kScreenWidth, band.size.height));
        const MData::Item& item = items_[index];
        icon->setItem(item.id);
        // Must follow setItem, which also sets whether the count label is visible.
        icon->setUnknown(!IDataTableItemManager::getInstance()->existItem(item.id));
        if (item.id == selected)
            icon->setFrameBase();
        else
            icon->clearFrame();
    }
    return cell;
}

ssize_t SceneItem::numberOfCellsInTableView(engine::TableView*) { return rows_; }

// Taps are handled by the icons' own callbacks, so the row itself has nothing to do.
void SceneItem::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

void SceneItem::onIconTouched(PartsItemIcon* icon) {
    if (!itemCell_ || !icon) return;
    if (icon->isUnknown())
        itemCell_->setUnknownCell(icon->getItemId());
    else
        itemCell_->setItemId(icon->getItemId());
    // Comes after the id is read and the panel updated: reloading can give this icon another item,
    // and it takes the framed id from the panel. The scroll position is kept so the list does not
    // jump under the finger.
    reloadTable(true);
}

PartsItemIcon* SceneItem::findIcon(int itemId) const {
    if (!table_) return nullptr;
    for (ssize_t row = 0; row < rows_; ++row) {
        engine::TableViewCell* cell = table_->cellAtIndex(row);
        // The table may have no cell for a row, so null here means the item is not currently
        // built, not that it is missing from items_.
        if (!cell) continue;
        for (int c = 0; c < kColumns; ++c) {
            auto* icon = dynamic_cast<PartsItemIcon*>(cell->getChildByTag(c));
            if (icon && icon->getItemId() == itemId) return icon;
        }
    }
    return nullptr;
}
