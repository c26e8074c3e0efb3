/*
 * Drives scene changes and the back key on a headless backend and checks what they leave in
 * SceneManager, the popup stack and the node tree. The director, the popup manager and the
 * platform bridge are process-wide singletons, so the fixture resets them around each test. A test
 * changes the scene, may open popups, runs frames so that the change takes effect, and then reads
 * the state; a request to quit shows up as a call over the bridge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/PopupLayer.h"
#include "Common/PopupManager.h"
#include "SceneManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformBridge.h"
#include "support/GameDataFixture.h"

namespace {

using engine::PlatformBridge;

// Screens read the game data, so the databases exist as after a first launch.
class SceneManagerTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({"csb", "image"});
        PlatformBridge::unregisterAll();
        // Counting calls to this method is how a test sees that the back key asked to quit. The
        // lambda captures the fixture, so TearDown has to unregister it before the fixture is
        // gone.
        PlatformBridge::registerMethod("Utility", "finishDialog", "()V", [this](const auto&) {
            ++quitRequests_;
            return PlatformBridge::Value::none();
        });
    }
    void TearDown() override {
        // Popups go first, while the running scene they hang on still exists.
        PopupManager::getInstance()->clear();
        PlatformBridge::unregisterAll();
        engine::Director::getInstance()->reset();
        GameDataFixture::TearDown();
    }

    // Returns the popups in the order they were opened, the last one on top. The caller does not
    // own them: to look at one after it has closed, retain it first.
    std::vector<PopupLayer*> openPopups(int count) {
        std::vector<PopupLayer*> opened;
        for (int i = 0; i < count; ++i) opened.push_back(PopupLayer::create()->show());
        backend_.runFrames(1);
        return opened;
    }
    void pressBack() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::BACK, false);
        backend_.runFrames(10);  // long enough for a closing animation
    }

    engine::HeadlessBackend backend_;
    int quitRequests_ = 0;
};

TEST_F(SceneManagerTest, EverySceneIdCanBeEnteredAndRemembersThePreviousOne) {
    auto* scenes = SceneManager::getInstance();
    for (int id = 0; id < SceneManager::SCENE_COUNT; ++id) {
        scenes->changeScene(static_cast<SceneManager::SCENE_ID>(id));
        backend_.runFrames(1);
        auto* running = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_FALSE(running->getChildren().empty()) << id;
        EXPECT_EQ(scenes->getCurrentSceneId(), id);
    }
    // No frame runs between these two changes, so the current and previous ids must be updated
    // inside changeScene itself.
    scenes->changeScene(SceneManager::SCENE_TUTORIAL_BATTLE);
    scenes->changeScene(SceneManager::SCENE_BATTLE);
    EXPECT_EQ(scenes->getBeforeSceneId(), 5);
    EXPECT_EQ(scenes->getCurrentSceneId(), 0);

    // An id outside the table changes nothing.
    scenes->changeScene(static_cast<SceneManager::SCENE_ID>(12));
    EXPECT_EQ(scenes->getCurrentSceneId(), 0);
    EXPECT_EQ(scenes->getBeforeSceneId(), 5);
}

TEST_F(SceneManagerTest, TouchEffectLayerLiesAboveTheScreen) {
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_DEBUG_MENU);
    auto* running = engine::Director::getInstance()->getRunningScene();
    // One child is the screen and the other the touch layer, which is added last and so is found
    // at the back.
    ASSERT_EQ(running->getChildren().size(), 2u);
    EXPECT_EQ(running->getChildren().back()->getLocalZOrder(), 100000);
}

TEST_F(SceneManagerTest, BackKeyOnArenaLoadingClearsPopupsAndReturnsToTheHub) {
    auto* scenes = SceneManager::getInstance();
    scenes->changeScene(SceneManager::SCENE_ARENA_LOADING);
    std::vector<PopupLayer*> opened = openPopups(2);
    // The visit the scene starts finds no server here and may have shown its message too.
    ASSERT_GE(PopupManager::getInstance()->size(), 2u);
    // Without this hold a closed popup would be freed and the checks below would read a dead
    // pointer.
    for (PopupLayer* p : opened) p->retain();
    pressBack();
    // The hub may open popups of its own on entering; ours are gone from screen and stack.
    for (PopupLayer* p : opened) {
        EXPECT_EQ(p->getParent(), nullptr);
        EXPECT_EQ(p->getReferenceCount(), 1u) << "only our hold is left";
        p->release();
    }
    EXPECT_EQ(scenes->getCurrentSceneId(), SceneManager::SCENE_BATTLE);
    EXPECT_EQ(quitRequests_, 0);
}

TEST_F(SceneManagerTest, BackKeyClosesOnlyTheTopPopupOrAsksToQuit) {
    // A screen that opens no popup of its own.
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_DEBUG_MENU);
    pressBack();
    EXPECT_EQ(quitRequests_, 1);

    // With popups open the key is used up by the stack: two become one, and the quit count stays
    // at 1.
    openPopups(2);
    pressBack();
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
    EXPECT_EQ(quitRequests_, 1);
}

}  // namespace
