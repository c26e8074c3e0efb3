/*
 * Lists the help topics in a table and opens the page of the one touched. The first onEnter copies
 * the topics into topics_ and builds the table; the table then calls back here for the row count,
 * the sizes and the cells. Row indexes are positions in topics_, so the list and the table have to
 * change together.
 */
#include "Csb/SceneHelp/SceneHelp.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneHelp/SceneHelpDetail.h"
#include "Csb/SceneHelp/SceneHelpReader.h"
#include "Csb/SceneMenu/PartsMenuCell.h"
#include "Database/MDataManager/MDataTableHelpManager.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

SceneHelp* SceneHelp::create() {
    auto* s = new SceneHelp();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneHelp* SceneHelp::createFromLayout() {
    SceneHelpReader::registerReader();
    return dynamic_cast<SceneHelp*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneHelp::onRegisterCustomClass() { PartsLargeTableReader::registerReader(); }

void SceneHelp::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    if (!largePopup_) GAME_ASSERT_REPORT();
}

void SceneHelp::onEnter() {
    PopupLayer::onEnter();
    if (table_ || !largePopup_) return;  // entered again: the table is there
    largePopup_->setTitle(CommonText::get(kTitleStringId));
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
    // Filled before the table exists, because its row count and titles come from topics_.
    topics_ = getDataList();
    table_ = PartsMenuCell::createTable(largePopup_, this, this);
    if (table_) table_->reloadData();
}

std::vector<MData::Help> SceneHelp::getDataList() const { return MDataTableHelpManager::getInstance()->getHelpList(); }

// Without a table the standard width stands in.
engine::Size SceneHelp::cellSizeForTable(engine::TableView* table) {
    return engine::Size(table ? table->getContentSize().width : PartsMenuCell::kTableWidth, PartsMenuCell::kCellHeight);
}

engine::TableViewCell* SceneHelp::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // An index outside the list gives an empty title: with 3 topics, 0 to 2 are valid.
    const bool inRange = idx >= 0 && static_cast<size_t>(idx) < topics_.size();
    return PartsMenuCell::cellAt(table, inRange ? topics_[static_cast<size_t>(idx)].title : "", true);
}

ssize_t SceneHelp::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(topics_.size()); }

void SceneHelp::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // No cell becomes -1, which the range check below turns away.
    const ssize_t idx = cell ? cell->getIdx() : -1;
    if (idx < 0 || static_cast<size_t>(idx) >= topics_.size()) return;
    SceneHelpDetail* page = SceneHelpDetail::createFromLayout();
    if (!page) {
        GAME_ASSERT_REPORT();
        return;
    }
    // The id has to be set before show, because the page reads it when it enters and builds its
    // content once.
    page->setHelpId(topics_[static_cast<size_t>(idx)].id);
    page->show();
}
