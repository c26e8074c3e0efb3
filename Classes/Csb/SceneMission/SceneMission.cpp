/*
 * Shows the mission list and handles the claim of a reward. onEnter builds the table if there is
 * none; reloadTable then turns the mission details into rows_ through WorkMission, and the table
 * reads rows_ by index. A tap on a reward button travels from the cell through rewardCallback to
 * onReward, which asks WorkMission for the reward, sends out kEventReload and rebuilds the rows.
 */
#include "Csb/SceneMission/SceneMission.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/TableCellContent.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneMission/SceneMissionReader.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "Library/SSPlayer/Player.h"
#include "Work/WorkMission.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

SceneMission* SceneMission::create() {
    auto* s = new SceneMission();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

SceneMission* SceneMission::createFromLayout() {
    SceneMissionReader::registerReader();
    return dynamic_cast<SceneMission*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void SceneMission::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
}

void SceneMission::onAssignMemberVariable() {
    // A missing frame is not reported here but in initLargeTable and initTableView, which both
    // give up without it.
    largePopup_ = dynamic_cast<PartsLargeTable*>(getChildByName("_largePopup"));
}

void SceneMission::onEnter() {
    PopupLayer::onEnter();
    initLargeTable(CommonText::get(kTitleStringId));
    // Entering again (the hub re-attached) keeps the table that is there.
    if (!table_) initTableView();
}

// Virtual, so a derived list can supply other missions while the loading, cells and claims stay
// the same.
std::vector<MData::MissionDetail> SceneMission::getMissionDetailVector() {
    return MDataTableMissionManager::getInstance()->getVectorNormalMissionDetail();
}

std::vector<PartsMissionCell::CellData> SceneMission::getDataList() {
    return WorkMission::getDataList(getMissionDetailVector());
}

void SceneMission::initLargeTable(const std::string& title) {
    if (!largePopup_) {
        GAME_ASSERT_REPORT();
        return;
    }
    largePopup_->setTitle(title);
    largePopup_->closeCallback = [this] { removeDialog(nullptr); };
}

void SceneMission::initTableView() {
    if (!largePopup_) {
        GAME_ASSERT_REPORT();
        return;
    }
    table_ = largePopup_->addContentTable(this, this, kTableWidth);
    reloadTable();
}

void SceneMission::reloadTable() {
    if (!table_) return;
    // The rows are replaced before the reload, which asks this object for their count and
    // contents.
    rows_ = getDataList();
    // After the first load the table keeps its scroll offset.
    table_->reloadData();
}

engine::Size SceneMission::cellSizeForTable(engine::TableView*) {
    return engine::Size(kTableWidth, kCellHeight);
}

engine::TableViewCell* SceneMission::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = TableCellContent::reusableCell(table);
    // The row's content is centred in the cell, at 320 by 87.5. Its callback gets the step id from
    // the content itself and captures no row index, so it stays right when the cell is reused for
    // another row.
    auto* parts = TableCellContent::widgetOf<PartsMissionCell>(
        cell, kCellTag, engine::Vec2(kTableWidth * 0.5f, kCellHeight * 0.5f),
        [this](PartsMissionCell* made) { made->rewardCallback = [this](int stepId) { onReward(stepId); }; });
    // With no content or an index out of range the data is left alone, and the cell is still
    // returned to the table.
    if (parts && idx >= 0 && static_cast<size_t>(idx) < rows_.size())
        parts->setData(rows_[static_cast<size_t>(idx)]);
    return cell;
}

ssize_t SceneMission::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(rows_.size());
}

// Touching the row itself does nothing; claims go through the reward button.
void SceneMission::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

void SceneMission::onReward(int stepId) {
    if (!WorkMission::getMissionReward(stepId)) showMessage(kClaimFailedStringId);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventReload);
    // The rows are read again because a claim changes what its row has to show.
    reloadTable();
    playRewardEffect();
}

void SceneMission::showMessage(int stringId) {
    if (!PartsPopup::createPopup(CommonText::get(stringId), nullptr)) GAME_ASSERT_REPORT();
}

void SceneMission::playRewardEffect() {
    PartsSSPlayer* effect = PartsSSPlayer::create();
    if (!effect || !effect->setSSPlayerId(kRewardEffectId, kRewardEffectParts)) {
        GAME_ASSERT_REPORT();
        return;
    }
    effect->setEndCallback([](PartsSSPlayer* self) {
        // Leaving the parent may drop the last reference to the effect. The extra one keeps it
        // alive until its own callback has finished.
        engine::RefPtr<PartsSSPlayer> keep(self);
        self->removeFromParent();
    });
    if (!effect->getPlayer()->play(kRewardEffectMotion, 1, 0)) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Added only after the animation has started, so a failed start leaves no idle effect in the
    // scene.
    addChild(effect);
}
