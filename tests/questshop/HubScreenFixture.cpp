/*
 * Prepares a playable hub screen for tests and drives it the way a player would. SetUp builds the
 * game data, a first character, the headless stage and the settings in that order, and TearDown
 * undoes them from the other end. enterHub then changes the scene and advances frames until the
 * battle is under way. The tap helpers wait half a second so that an opening popup has settled
 * before its message is read.
 */
#include "questshop/HubScreenFixture.h"

#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "SceneManager.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

// Both are defined here, where HeadlessStage is a complete type, because destroying the pointer
// stage_ needs it.
HubScreenFixture::HubScreenFixture() = default;
HubScreenFixture::~HubScreenFixture() = default;

void HubScreenFixture::SetUp() {
    GameDataFixture::SetUp();
    // A failure here leaves SetUp with stage_ still null. The test body is then skipped but
    // TearDown still runs, and its reset() accepts null.
    ASSERT_TRUE(WorkGacha::grantFirstCharacter());
    stage_ = std::make_unique<HeadlessStage>();
    auto* settings = engine::UserDefault::getInstance();
    // No review popup in the way, and the quest select answers its button.
    settings->setBoolForKey(SettingsKeys::kReviewRequested, true);
    settings->setIntegerForKey(SettingsKeys::kTutorialDone, 1);
    BattleManager::getInstance()->setQuestId(1);
}

void HubScreenFixture::TearDown() {
    // Popups go first, while the stage they stand on still exists; the game data goes last.
    PopupManager::getInstance()->clear();
    stage_.reset();
    GameDataFixture::TearDown();
}

// Returns null if the running scene's first child is not the hub. Reaching the wave state within
// 300 frames is not checked, so a hub that got stuck is still returned.
SceneBattle* HubScreenFixture::enterHub() {
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
    // The new scene is looked up only after a frame has run.
    stage_->frames(1);
    SceneBattle* hub = currentHub();
    if (hub) runUntil([hub] { return hub->battleState >= SceneBattle::STATE_WAVE; }, 300);
    return hub;
}

SceneBattle* HubScreenFixture::currentHub() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<SceneBattle*>(scene->getChildren().front());
}

void HubScreenFixture::frames(long count) {
    stage_->frames(count);
}

void HubScreenFixture::seconds(double s) {
    stage_->seconds(s);
}

// The condition is tested before each frame, so one that already holds costs no frames. The last
// test covers the frame run at the limit.
bool HubScreenFixture::runUntil(const std::function<bool()>& done, long limit) {
    for (long i = 0; i < limit; ++i) {
        if (done()) return true;
        stage_->frames(1);
    }
    return done();
}

// A failed ASSERT leaves only this helper; the calling test goes on unless it checks for the
// failure itself.
void HubScreenFixture::tapAndSettle(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(UiDriver::tapNode(node));
    stage_->seconds(0.5);  // a popup's opening pop
}

void HubScreenFixture::tapRow(engine::TableView* table, int row) {
    ASSERT_NE(table, nullptr);
    engine::TableViewCell* cell = table->cellAtIndex(row);
    ASSERT_NE(cell, nullptr) << "row " << row << " is not on screen";
    // The row's size comes from the data source, and half of it gives the centre of the cell to
    // tap.
    const engine::Size size = table->getDataSource()->cellSizeForTable(table);
    ASSERT_TRUE(
        UiDriver::tapAt(cell->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f))));
    stage_->seconds(0.5);
}

PartsPopup* HubScreenFixture::topMessage() {
    return dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
}

std::string HubScreenFixture::topMessageText() {
    PartsPopup* popup = topMessage();
    // The fixed text stands for both no message popup and one without a label, so a comparison
    // fails readably instead of using a null pointer.
    return popup && popup->getTextLabel() ? popup->getTextLabel()->getString() : "<no message>";
}

std::string HubScreenFixture::common(int id) {
    return MDataTableCommonManager::getInstance()->getCommonString(id);
}

int HubScreenFixture::diamonds() {
    return IDataTableUserManager::getInstance()->getDiamond();
}
