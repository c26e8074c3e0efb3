/*
 * Drives the app delegate through launch, background and foreground on a headless backend, with a
 * recording audio engine in place of real sound. The director, the database and the audio objects
 * are process-wide, so the fixture clears them around each test. The tests then read the results
 * back from those same singletons.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AppDelegate.h"
#include "Common/AudioManager.h"
#include "Database/CoreDatabase.h"
#include "SceneManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "support/TempDataDir.h"

namespace {

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        CoreDatabase::deleteInstance();
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        // Taken before the move: the audio engine owns the recorder from here on, and audio_ only
        // observes it.
        audio_ = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        CoreDatabase::deleteInstance();
        AudioManager::deleteInstance();
        // Removed last, so that a sound call made while the others shut down still finds an
        // engine.
        engine::AudioEngine::setInstance(nullptr);
    }

    // Declared first and so destroyed last: the directory outlives the backend and the app.
    TempDataDir dir_;
    engine::HeadlessBackend backend_;
    engine::RecordingAudioEngine* audio_ = nullptr;
    AppDelegate app_;
};

TEST_F(AppDelegateTest, LaunchBuildsTheDatabasesAndShowsTheTitle) {
    ASSERT_TRUE(app_.applicationDidFinishLaunching());
    auto* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize().width, 852.0f);
    EXPECT_EQ(director->getWinSize().height, 1136.0f);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"csb", "image", "db", "spritestudio", "sound", "font"}));
    // Only the presence of the two files is checked, not their content.
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "mFonm0y8w3"));
    EXPECT_TRUE(std::filesystem::exists(dir_.path() + "6LkLBAqU4r"));
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), SceneManager::SCENE_TITLE);
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopAndMusicUntilForeground) {
    app_.applicationDidFinishLaunching();
    audio_->playBackgroundMusic("bgm.mp3", true);
    backend_.runFrames(3);
    // The baseline is read rather than assumed, so the test does not depend on how many frames
    // launching took.
    const auto frames = engine::Director::getInstance()->getTotalFrames();

    app_.applicationDidEnterBackground();
    backend_.runFrames(3);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames);
    EXPECT_TRUE(audio_->isBackgroundMusicPaused());

    app_.applicationWillEnterForeground();
    backend_.runFrames(3);
    // Exactly three more: the frames requested in the background are dropped, not caught up.
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames + 3);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

}  // namespace
