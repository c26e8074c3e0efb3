// The sound settings opened from the menu, through touches: the sliders and toggles set the
// volumes the audio engine plays at, and what they set survives a restart.
#include <gtest/gtest.h>

#include <memory>

#include "Common/AudioManager.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneMenu/PartsPopupSound.h"
#include "Csb/SceneMenu/SceneMenu.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "questshop/HubScreenFixture.h"
#include "support/UiDriver.h"

namespace {

using Sound = PartsPopupSound;

class SoundSettingsTest : public HubScreenFixture {
protected:
    // The order matters: the raw pointer is taken before the recorder is moved away, and the old
    // AudioManager is dropped after the engine is swapped, so the one made next works with the
    // recorder. The base set-up follows, with both in place.
    void SetUp() override {
        auto recorder = std::make_unique<engine::RecordingAudioEngine>();
        audio_ = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        AudioManager::deleteInstance();
        HubScreenFixture::SetUp();
    }
    // Undone in reverse: the stage goes first, then the manager, and the recorder last, so nothing
    // that plays sound outlives the engine. audio_ must not be used after this.
    void TearDown() override {
        HubScreenFixture::TearDown();
        AudioManager::deleteInstance();
        engine::AudioEngine::setInstance(nullptr);
    }
    Sound* openSound() {
        tapAndSettle(UiDriver::find("_btnMenu"));
        auto* menu = dynamic_cast<SceneMenu*>(PopupManager::getInstance()->top());
        if (!menu) return nullptr;
        // The sound settings are the fourth row, counted from 0. If another popup opens, the cast
        // gives null.
        tapRow(menu->getTableView(), 3);
        return dynamic_cast<Sound*>(PopupManager::getInstance()->top());
    }
    // A touch on the bar at `percent` of its length.
    void touchSlider(engine::Slider* slider, int percent) {
        const engine::Size size = slider->getContentSize();
        // The point is worked out in the slider's own space and then moved to the world's, where
        // touches live: on a bar 200 wide, 30 percent is x = 60, at half the height.
        const engine::Vec2 at =
            slider->convertToWorldSpace(engine::Vec2(size.width * percent / 100.0f, size.height * 0.5f));
        UiDriver::press(at);
        UiDriver::release(at);
        frames(1);
    }
    static AudioManager* manager() { return AudioManager::getInstance(); }
    // As the next launch reads them: only what was flushed.
    static void restart() {
        // Neither object is rebuilt here; the next getInstance() does that, so the manager reads
        // settings loaded anew.
        engine::UserDefault::destroyInstance();
        AudioManager::deleteInstance();
    }

    // Borrowed: the audio engine owns the recorder from SetUp until TearDown.
    engine::RecordingAudioEngine* audio_ = nullptr;
};

TEST_F(SoundSettingsTest, SlidersAndTogglesSetTheEngineVolumesAndSurviveARestart) {
    ASSERT_NE(enterHub(), nullptr);
    Sound* sound = openSound();
    ASSERT_NE(sound, nullptr);
    // A full slider at the start makes the 30 below a real change.
    EXPECT_EQ(sound->getSlider(Sound::CHANNEL_SE)->getPercent(), 100);

    touchSlider(sound->getSlider(Sound::CHANNEL_SE), 30);
    touchSlider(sound->getSlider(Sound::CHANNEL_BGM), 60);
    EXPECT_FLOAT_EQ(manager()->volumeRateSe, 0.3f);
    EXPECT_FLOAT_EQ(manager()->volumeRateBgm, 0.6f);
    // What the engine plays at is the manager's volume times the rate the slider sets, so both
    // factors are checked.
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), manager()->volumeSe * 0.3f);
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), manager()->volumeBgm * 0.6f);

    // Muted effects keep the slider's place; a touch on the disabled bar changes nothing.
    tapAndSettle(sound->getToggle(Sound::CHANNEL_SE));
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 0.0f);
    EXPECT_EQ(sound->getStateLabel(Sound::CHANNEL_SE)->getString(), Sound::kOffText);
    EXPECT_FALSE(sound->getSlider(Sound::CHANNEL_SE)->isEnabled());
    touchSlider(sound->getSlider(Sound::CHANNEL_SE), 90);
    // The rate and the slider's place are kept apart: muting takes the rate to 0 while the slider
    // stays at 30, ready for unmuting.
    EXPECT_FLOAT_EQ(manager()->volumeRateSe, 0.0f);
    EXPECT_EQ(sound->getSlider(Sound::CHANNEL_SE)->getPercent(), 30);

    tapAndSettle(sound->getCloseButton());
    EXPECT_EQ(dynamic_cast<Sound*>(PopupManager::getInstance()->top()), nullptr);

    restart();
    EXPECT_FLOAT_EQ(manager()->volumeRateSe, 0.0f);
    EXPECT_FLOAT_EQ(manager()->volumeRateBgm, 0.6f);
    // A track asked for at 0.5 under the stored rate of 0.6 must play at 0.5 * 0.6 = 0.3.
    manager()->playBackgroundMusic("bgm_test.mp3", true, 0.5f);
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), 0.3f) << "the stored rate scales the next track";
    // Popups left open would cover the menu button that openSound() taps next.
    PopupManager::getInstance()->clear();
    frames(1);
    sound = openSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getSlider(Sound::CHANNEL_SE)->getPercent(), 30);
    EXPECT_EQ(sound->getStateLabel(Sound::CHANNEL_SE)->getString(), Sound::kOffText);
    EXPECT_EQ(sound->getSlider(Sound::CHANNEL_BGM)->getPercent(), 60);
    EXPECT_EQ(sound->getStateLabel(Sound::CHANNEL_BGM)->getString(), Sound::kOnText);

    // The 30 was read back after the restart, so unmuting here proves that the place was stored
    // apart from the muted rate of 0.
    tapAndSettle(sound->getToggle(Sound::CHANNEL_SE));
    EXPECT_FLOAT_EQ(manager()->volumeRateSe, 0.3f) << "unmuted at the slider's place";
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), manager()->volumeSe * 0.3f);
    EXPECT_TRUE(sound->getSlider(Sound::CHANNEL_SE)->isEnabled());
}

}  // namespace
