#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/backend/sdl/SdlAudioEngine.h"
#include "support/TempDataDir.h"

namespace {

// A short silent WAV: 8-bit mono at 8 kHz.
void writeWav(const std::string& path, int samples) {
    auto le32 = [](std::ofstream& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [](std::ofstream& o, uint16_t v) {
        o.put(static_cast<char>(v & 0xFF));
        o.put(static_cast<char>(v >> 8));
    };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    le32(o, 36 + samples);
    o.write("WAVEfmt ", 8);
    le32(o, 16);
    le16(o, 1);
    le16(o, 1);
    le32(o, 8000);
    le32(o, 8000);
    le16(o, 1);
    le16(o, 8);
    o.write("data", 4);
    le32(o, samples);
    for (int i = 0; i < samples; ++i) o.put(static_cast<char>(128));
}

class SdlAudioEngineTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sound = dir.path() + "tone.wav";
        writeWav(sound, 4000);
    }
    TempDataDir dir;
    std::string sound;
};

TEST_P(SdlAudioEngineTest, MusicChannelKeepsItsStateWithOrWithoutADevice) {
    engine::SdlAudioEngine audio(GetParam());
    // The dummy driver is a device; without one the engine stays silent.
    EXPECT_EQ(audio.isAudible(), GetParam());
    audio.playBackgroundMusic(sound, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    audio.resumeBackgroundMusic();  // a stopped track stays silent
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic(dir.path() + "missing.wav", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setEffectsVolume(-0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
}

TEST_P(SdlAudioEngineTest, EffectsGetIdsAndMissingFilesGetNone) {
    engine::SdlAudioEngine audio(GetParam());
    const int first = audio.playEffect(sound, true);
    const int second = audio.playEffect(sound);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(audio.playEffect(dir.path() + "missing.wav"), 0);
    audio.stopEffect(first);
    audio.stopEffect(first);
    audio.stopEffect(12345);
    audio.unloadEffect(sound);
    EXPECT_GT(audio.playEffect(sound), second);
}

INSTANTIATE_TEST_SUITE_P(Device, SdlAudioEngineTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DummyDevice" : "Silent";
                         });

}  // namespace
