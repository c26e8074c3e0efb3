/*
 * Brings the game into a running battle for tests that play over it. The fixture prepares the
 * data, the stage, a setting and the quest id; entering then changes the scene and steps frames
 * until the battle reports that it runs.
 */
#include "support/QuestHub.h"

#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "SceneManager.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/UserDefault.h"
#include "support/HeadlessStage.h"

SceneBattle* enterQuestHub(HeadlessStage& stage) {
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
    for (int i = 0; i < 300; ++i) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // While the scene is still changing its first child may be missing or of another type; the
        // null then just costs another frame.
        auto* hub = scene && !scene->getChildren().empty()
                        ? dynamic_cast<SceneBattle*>(scene->getChildren().front())
                        : nullptr;
        if (hub && hub->battleState == SceneBattle::STATE_RUNNING) return hub;
        stage.frames(1);
    }
    return nullptr;
}

// Defined here because the header only declares HeadlessStage, and unique_ptr needs the whole type
// to delete it.
QuestHubFixture::QuestHubFixture() = default;
QuestHubFixture::~QuestHubFixture() = default;

void QuestHubFixture::SetUp() {
    GameDataFixture::SetUp();
    ASSERT_TRUE(WorkGacha::grantFirstCharacter());
    stage_ = std::make_unique<HeadlessStage>();
    engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kReviewRequested, true);
    BattleManager::getInstance()->setQuestId(1);
}

void QuestHubFixture::TearDown() {
    // Popups go while the stage still stands, and the stage goes before the base fixture's
    // teardown.
    PopupManager::getInstance()->clear();
    stage_.reset();
    GameDataFixture::TearDown();
}
