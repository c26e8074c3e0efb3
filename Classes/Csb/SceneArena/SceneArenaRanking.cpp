/*
 * Shows the arena ranking as a table with two tabs, the players near the user and the top 100.
 * Choosing a tab sets type_ and reloads: the matching list is copied from ArinaManager, sorted
 * into shown_, and the table then asks this class for its row count and cells. The table reads
 * shown_ and not ArinaManager, so new data appears only after reloadTable.
 */
#include "Csb/SceneArena/SceneArenaRanking.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TableCellContent.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/SceneArena/PartsArenaRankingCell.h"
#include "Csb/SceneArena/PartsArenaRankingCellReader.h"
#include "Network/ArinaManager.h"
#include "Work/ArenaRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr engine::Color3B kChosenTint(255, 255, 255);
constexpr engine::Color3B kOtherTint(166, 166, 166);

// A missing button, a missing child or a child of another type all give null, which the callers
// test.
engine::Label* labelOf(engine::Button* button, const char* name) {
    return button ? dynamic_cast<engine::Label*>(button->getChildByName(name)) : nullptr;
}

}  // namespace

SceneArenaRanking* SceneArenaRanking::create() {
    auto* s = new SceneArenaRanking();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

void SceneArenaRanking::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
    PartsArenaRankingCellReader::registerReader();
}

void SceneArenaRanking::onAssignMemberVariable() {
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
    posTop_ = getChildByName("_posTop");
    emptyLabel_ = dynamic_cast<engine::Label*>(getChildByName("label"));
    btnNear_ = dynamic_cast<engine::Button*>(getChildByName("_btnNear"));
    btnTop100_ = dynamic_cast<engine::Button*>(getChildByName("_btnTop100"));
    // A missing node is reported here; the later steps still test each pointer before using it.
    if (!largePopup_ || !posTop_ || !emptyLabel_ || !btnNear_ || !btnTop100_) GAME_ASSERT_REPORT();
}

void SceneArenaRanking::onEnter() {
    TabSceneBase::onEnter();
    // Entering again keeps the table and the chosen tab; building twice would add a second list.
    if (built_) return;
    built_ = true;
    initLargeTable(CommonText::get(kTextTitle));
    initTableView();
    if (engine::Label* near = labelOf(btnNear_, "_lblNear")) near->setString(CommonText::get(kTextNear));
    if (engine::Label* top = labelOf(btnTop100_, "_lblTop100")) top->setString(CommonText::get(kTextTop100));
    if (emptyLabel_) emptyLabel_->setString(CommonText::get(kTextEmpty));
    // Builds one touch listener per tab. It acts on ENDED alone, so pressing down or dragging off
    // the button does not switch.
    auto onEnded = [](SceneArenaRanking* self, RANKING_TYPE type) {
        return [self, type](engine::Ref*, engine::Widget::TouchEventType event) {
            if (event == engine::Widget::TouchEventType::ENDED) self->selectType(type);
        };
    };
    if (btnNear_) btnNear_->addTouchEventListener(onEnded(this, RANKING_NEAR));
    if (btnTop100_) btnTop100_->addTouchEventListener(onEnded(this, RANKING_TOP100));
    // Comes last because it fills the table, which has to exist by then.
    selectType(RANKING_NEAR);
}

void SceneArenaRanking::initLargeTable(const std::string& title) {
    if (!largePopup_) return;
    largePopup_->setTitle(title);
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
}

void SceneArenaRanking::initTableView() {
    engine::Node* bottom = largePopup_ ? largePopup_->getPosBottom() : nullptr;
    if (!bottom || !posTop_) {
        GAME_ASSERT_REPORT();
        return;
    }
    // _posTop belongs to this screen, the bottom node to its frame: both in this screen's space.
    const float height = posTop_->getPositionY() - (largePopup_->getPositionY() + bottom->getPositionY());
    // With _posTop at 800, the frame at 100 and its bottom node at 50, the list is 800 - (100 +
    // 50) = 650 high.
    table_ = TableCellContent::addList(bottom, this, this, kTableWidth, height);
}

// Returns a copy, so reloadTable can sort it without changing the order held by ArinaManager.
std::vector<RankingUserInfo> SceneArenaRanking::getDataList() const {
    const BattleInfoResponse2& info = ArinaManager::getInstance()->getBattleInfo();
    return type_ == RANKING_TOP100 ? info.rankingTop100 : info.rankingNear;
}

void SceneArenaRanking::selectType(RANKING_TYPE type) {
    type_ = type;
    // The chosen tab is white and takes no touch; the other is grey and does.
    engine::Button* chosen = type == RANKING_NEAR ? btnNear_ : btnTop100_;
    engine::Button* other = type == RANKING_NEAR ? btnTop100_ : btnNear_;
    if (chosen) {
        // Disabling the chosen tab keeps a second tap from reloading the list and throwing away
        // the scroll position.
        chosen->setEnabled(false);
        chosen->setColor(kChosenTint);
    }
    if (other) {
        other->setEnabled(true);
        other->setColor(kOtherTint);
    }
    // The other ranking is a different list, so the old offset means nothing and the view starts
    // at the top.
    reloadTable(false);
}

void SceneArenaRanking::reloadTable(bool keepOffset) {
    // shown_ must be replaced before reloadData, which makes the table ask for counts and cells
    // again.
    shown_ = getDataList();
    ArenaRules::sortRanking(shown_);
    if (emptyLabel_) emptyLabel_->setVisible(shown_.empty());
    // The empty message is already up to date by now, even if the table could not be built.
    if (!table_) return;
    // Read before the reload, which may move the content.
    const engine::Vec2 offset = table_->getContentOffset();
    table_->reloadData();
    if (keepOffset)
        table_->setContentOffset(offset);
    else
        table_->jumpToTop();
}

engine::Size SceneArenaRanking::cellSizeForTable(engine::TableView*) { return engine::Size(kTableWidth, kCellHeight); }

engine::TableViewCell* SceneArenaRanking::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = TableCellContent::reusableCell(table);
    auto* parts = TableCellContent::widgetOf<PartsArenaRankingCell>(
        cell, kCellTag, engine::Vec2(kTableWidth * 0.5f, kCellHeight * 0.5f));
    // The sign is tested before the cast, as -1 would turn into a huge unsigned index. Cells are
    // reused, so each one has to be given its row's data here.
    if (parts && idx >= 0 && static_cast<size_t>(idx) < shown_.size()) parts->setUserInfo(shown_[static_cast<size_t>(idx)]);
    return cell;
}

ssize_t SceneArenaRanking::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(shown_.size()); }

// Rows do nothing when touched.
void SceneArenaRanking::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}
