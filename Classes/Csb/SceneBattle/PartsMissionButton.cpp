/*
 * Opens the mission list when pressed and shows a mark while WorkMission reports an achieved
 * mission of the normal type. onEnter sets the callback and starts a repeating check, so the mark
 * follows changes made while the button is on stage.
 */
#include "Csb/SceneBattle/PartsMissionButton.h"

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsMissionButtonReader.h"
#include "Csb/SceneMission/SceneMission.h"
#include "Work/WorkMission.h"
#include "engine/loader/LayoutLoader.h"

PartsMissionButton* PartsMissionButton::create() {
    auto* b = new PartsMissionButton();
    if (!b->init()) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

PartsMissionButton* PartsMissionButton::createNode() {
    PartsMissionButtonReader::registerReader();
    auto* b = dynamic_cast<PartsMissionButton*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!b) GAME_ASSERT_REPORT();
    return b;
}

void PartsMissionButton::onAssignMemberVariable() {
    // The base call comes first because the check below reads button, which this method does not
    // set itself.
    PartsAnimationButton::onAssignMemberVariable();
    newMark_ = getChildByName("icon");
    if (!button || !newMark_) GAME_ASSERT_REPORT();
}

void PartsMissionButton::onEnter() {
    PartsAnimationButton::onEnter();
    callback = &PartsMissionButton::openMissionList;
    // Checked here too, so the mark is right at once without waiting for the first scheduled
    // check.
    checkMissionNewIcon();
    schedule([this](float) { checkMissionNewIcon(); }, kCheckInterval, kCheckKey);
}

void PartsMissionButton::checkMissionNewIcon() {
    if (newMark_) newMark_->setVisible(WorkMission::existAchieveMission(MDataTableMissionManager::TYPE_NORMAL));
}

void PartsMissionButton::openMissionList() {
    SceneMission* list = SceneMission::createFromLayout();
    if (!list) {
        GAME_ASSERT_REPORT();
        return;
    }
    list->show();
}
