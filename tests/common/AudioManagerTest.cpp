/*
 * Checks how the sound settings turn into the volumes the audio engine receives. A recording
 * engine stands in for the real one, so a test changes the manager and then reads the resulting
 * volume and playing state from the recorder. Deleting the manager and asking for it again plays
 * the part of a restart, with the stored settings as the link between the two.
 */
#include <gtest/gtest.h>

#include "Common/AudioManager.h"
#include "Common/SettingsKeys.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDataDir.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        // The raw pointer is taken before ownership moves to AudioEngine; it is valid until
        // TearDown replaces the instance.
        audio_ = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        // Drops a manager left from before, so the next getInstance builds one that meets the
        // recorder.
        AudioManager::deleteInstance();
    }
    void TearDown() override {
        AudioManager::deleteInstance();
        engine::AudioEngine::setInstance(nullptr);
    }

    TempDataDir dir_;
    engine::RecordingAudioEngine* audio_ = nullptr;
};

TEST_F(AudioManagerTest, FreshInstallStartsEnabledAtFullRates) {
    auto* am = AudioManager::getInstance();
    EXPECT_TRUE(am->audioEnable);
    EXPECT_FLOAT_EQ(am->volumeRateSe, 1.0f);
    EXPECT_FLOAT_EQ(am->volumeRateBgm, 1.0f);
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), 1.0f);
    // The default passed is false, so true can come only from a stored value: the first start
    // writes the setting.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kSoundEnabled, false));
}

TEST_F(AudioManagerTest, RatesAreClampedAndStoredWithoutFlush) {
    auto* am = AudioManager::getInstance();
    am->setVolumeRateBgm(1.5f);
    am->setVolumeRateSe(-0.2f);
    EXPECT_FLOAT_EQ(am->volumeRateBgm, 1.0f);
    EXPECT_FLOAT_EQ(am->volumeRateSe, 0.0f);
    auto* store = engine::UserDefault::getInstance();
    // 9 lies outside the clamped range 0 to 1, so a missing key could not pass for a stored rate.
    EXPECT_FLOAT_EQ(store->getFloatForKey(SettingsKeys::kVolumeRateSe, 9.0f), 0.0f);

    // A new manager reads the stored rates back.
    AudioManager::deleteInstance();
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->volumeRateSe, 0.0f);
}

TEST_F(AudioManagerTest, VolumesAreTheProductOfCallAndRate) {
    auto* am = AudioManager::getInstance();
    am->setVolumeRateBgm(0.5f);
    am->playBackgroundMusic("bgm.mp3", true, 0.8f);
    // 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), 0.4f);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());

    am->setVolumeRateSe(0.0f);
    am->playEffect("coin.mp3", 0.7f);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 0.0f);
    // Raising the rate makes effects audible at the volume last asked for.
    am->setVolumeRateSe(1.0f);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 0.7f);
}

TEST_F(AudioManagerTest, DisabledSoundMutesAndPausesMusic) {
    auto* am = AudioManager::getInstance();
    am->playBackgroundMusic("bgm.mp3", true, 1.0f);
    am->setAudioEnable(false);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 0.0f);
    // Music resumes without a second playBackgroundMusic call.
    am->setAudioEnable(true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

}  // namespace
