/*
 * Fills the Menu tab's list and opens the screen of the tapped row. onEnter sets up the frame's
 * title and close callback, then builds the table if there is none yet. reloadTable stores the
 * result of getDataList in entries_, and the table's callbacks read that copy by row index. Each
 * entry pairs a title with an action that loads its screen through the open template.
 */
#include "Csb/SceneMenu/SceneMenu.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneCollection/SceneCollection.h"
#include "Csb/SceneHelp/SceneHelp.h"
#include "Csb/SceneItem/SceneItem.h"
#include "Csb/SceneMenu/PartsMenuCell.h"
#include "Csb/SceneMenu/PartsPopupSound.h"
#include "Csb/SceneMenu/SceneMenuReader.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {
// Screen needs a static createFromLayout that gives a pointer and a show method. When loading
// fails, the failure is reported and the menu stays as it is.
template <typename Screen>
void open() {
    if (Screen* screen = Screen::createFromLayout())
        screen->show();
    else
        GAME_ASSERT_REPORT();
}
}  // namespace

SceneMenu* SceneMenu::create() {
    auto* s = new SceneMenu();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneMenu* SceneMenu::createFromLayout() {
    SceneMenuReader::registerReader();
    return dynamic_cast<SceneMenu*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneMenu::onRegisterCustomClass() { PartsLargeTableReader::registerReader(); }

void SceneMenu::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    if (!largePopup_) GAME_ASSERT_REPORT();
}

void SceneMenu::onEnter() {
    TabSceneBase::onEnter();
    initLargeTable(CommonText::get(kTitleStringId));
    if (table_) return;  // entered again: the table is there
    initTableView();
}

std::vector<SceneMenu::MenuData> SceneMenu::getDataList() const {
    return {
        {CommonText::get(kCollectionStringId), [] { open<SceneCollection>(); }},
        {CommonText::get(kHelpStringId), [] { open<SceneHelp>(); }},
        {CommonText::get(kItemsStringId), [] { open<SceneItem>(); }},
        {CommonText::get(kSoundStringId), [] { open<PartsPopupSound>(); }},
    };
}

void SceneMenu::initLargeTable(const std::string& title) {
    if (!largePopup_) return;
    largePopup_->setTitle(title);
    // The callback holds a bare this, so it must not run after the scene is gone.
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
}

void SceneMenu::initTableView() {
    table_ = PartsMenuCell::createTable(largePopup_, this, this);
    reloadTable();
}

void SceneMenu::reloadTable() {
    // The entries come first, because the reload asks this object for the row count and the cells,
    // which are both taken from entries_.
    entries_ = getDataList();
    if (table_) table_->reloadData();
}

engine::Size SceneMenu::cellSizeForTable(engine::TableView* table) {
    return engine::Size(table ? table->getContentSize().width : PartsMenuCell::kTableWidth, PartsMenuCell::kCellHeight);
}

engine::TableViewCell* SceneMenu::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. An index out of range gets a blank title and no action.
    const bool inRange = idx >= 0 && static_cast<size_t>(idx) < entries_.size();
    const MenuData empty;
    const MenuData& entry = inRange ? entries_[static_cast<size_t>(idx)] : empty;
    return PartsMenuCell::cellAt(table, entry.title, static_cast<bool>(entry.action));
}

ssize_t SceneMenu::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(entries_.size()); }

void SceneMenu::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const ssize_t idx = cell ? cell->getIdx() : -1;
    if (idx < 0 || static_cast<size_t>(idx) >= entries_.size()) return;
    // Runs a copy, so the function stays alive even if the action leads to entries_ being rebuilt.
    if (const std::function<void()> action = entries_[static_cast<size_t>(idx)].action) action();
}
