/*
 * Checks the audio engine's bookkeeping of music, volumes and effect ids, once with SDL's dummy
 * device and once without a device, and then the decoding of the shipped sounds. The engine tests
 * play a small WAV written by the fixture, so they need no resources. The decoding test reads each
 * file's first bytes itself and compares its own verdict with the type that SDL_mixer reports. The
 * audio driver is chosen through the environment before an engine is constructed.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlSoundFile.h"
#include "support/TempDataDir.h"

namespace {

// A short silent WAV: 8-bit mono at 8 kHz.
void writeWav(const std::string& path, int samples) {
    // Writes the lowest byte first, as RIFF files expect: 8000, or 0x1F40, goes out as 40 1F 00
    // 00.
    auto le32 = [](std::ofstream& o, uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [](std::ofstream& o, uint16_t v) {
        o.put(static_cast<char>(v & 0xFF));
        o.put(static_cast<char>(v >> 8));
    };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The size field counts what follows it: 36 bytes of headers plus one byte per sample, so 4000
    // samples give 4036.
    le32(o, 36 + samples);
    o.write("WAVEfmt ", 8);
    le32(o, 16);
    le16(o, 1);
    le16(o, 1);
    le32(o, 8000);
    // Bytes per second equal the sample rate here, because one sample of one channel takes one
    // byte.
    le32(o, 8000);
    le16(o, 1);
    le16(o, 8);
    o.write("data", 4);
    le32(o, samples);
    // Samples of 8 bits are unsigned in a WAV, so silence is the midpoint 128 and not 0.
    for (int i = 0; i < samples; ++i) o.put(static_cast<char>(128));
}

// The parameter says whether the engine is to open a device. The state it reports must be the same
// either way.
class SdlAudioEngineTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // SDL reads the variable when audio is opened, so it is set before a test constructs its
        // engine. The last argument replaces a value that is already there.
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
    // A missing file leaves the channel stopped, even though looping was asked for.
    audio.playBackgroundMusic(dir.path() + "missing.wav", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Volumes outside 0 to 1 are clamped to the nearer end, not refused.
    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setEffectsVolume(-0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
}

TEST_P(SdlAudioEngineTest, EffectsGetIdsAndMissingFilesGetNone) {
    engine::SdlAudioEngine audio(GetParam());
    // Ids are positive and grow with each effect played, which leaves 0 free to mean that nothing
    // was started.
    const int first = audio.playEffect(sound, true);
    const int second = audio.playEffect(sound);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    EXPECT_EQ(audio.playEffect(dir.path() + "missing.wav"), 0);
    audio.stopEffect(first);
    // Stopping an id twice, or one that was not handed out, must go by without harm.
    audio.stopEffect(first);
    audio.stopEffect(12345);
    audio.unloadEffect(sound);
    // An unloaded sound can be played again, and its new id still lies above the earlier ones.
    EXPECT_GT(audio.playEffect(sound), second);
}

INSTANTIATE_TEST_SUITE_P(Device, SdlAudioEngineTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DummyDevice" : "Silent";
                         });

// The format a file's first bytes announce, whatever its name says.
Mix_MusicType typeByContent(const std::string& path) {
    // The zeroed buffer keeps a file shorter than 12 bytes from leaving undefined characters;
    // zeros match none of the signatures.
    char head[12] = {};
    std::ifstream(path, std::ios::binary).read(head, sizeof head);
    const std::string h(head, sizeof head);
    if (h.compare(0, 4, "RIFF") == 0 && h.compare(8, 4, "WAVE") == 0) return MUS_WAV;
    if (h.compare(0, 4, "OggS") == 0) return MUS_OGG;
    if (h.compare(0, 4, "fLaC") == 0) return MUS_FLAC;
    // An MP3 starts either with an ID3 tag or directly with a frame, whose first eleven bits are
    // set. The bytes FF FB pass, since FB & E0 is E0.
    if (h.compare(0, 3, "ID3") == 0 || (static_cast<unsigned char>(h[0]) == 0xFF && (h[1] & 0xE0) == 0xE0))
        return MUS_MP3;
    return MUS_NONE;
}

// Every sound the build ships, in each resource root.
std::vector<std::string> shippedSounds() {
    std::vector<std::string> files;
    // The resource roots come as one string separated by colons. A root without a sound directory
    // is skipped.
    std::stringstream roots(MARBLEWISP_RESOURCE_DIRS);
    std::string root;
    while (std::getline(roots, root, ':')) {
        DIR* dir = opendir((root + "/sound").c_str());
        if (!dir) continue;
        while (const dirent* entry = readdir(dir)) {
            // Leaves out hidden files and the entries "." and "..".
            if (entry->d_name[0] != '.') files.push_back(root + "/sound/" + entry->d_name);
        }
        closedir(dir);
    }
    return files;
}

TEST(SdlSoundFileTest, ShippedSoundsAreDecodedAsWhatTheyHoldNotAsTheirNameSays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The engine stays alive to the end of the test, because SDL_mixer needs its device open while
    // the files are loaded.
    engine::SdlAudioEngine mixer(true);  // opens the mixer
    ASSERT_TRUE(mixer.isAudible());
    const std::vector<std::string> sounds = shippedSounds();
    ASSERT_GT(sounds.size(), 10u);
    for (const std::string& path : sounds) {
        SCOPED_TRACE(path);
        const Mix_MusicType expected = typeByContent(path);
        ASSERT_NE(expected, MUS_NONE) << "not a sound format we know";
        Mix_Music* music = engine::SdlSoundFile::openMusic(path);
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_EQ(Mix_GetMusicType(music), expected);
        Mix_FreeMusic(music);
        Mix_Chunk* chunk = engine::SdlSoundFile::openChunk(path);
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
    }
    EXPECT_EQ(engine::SdlSoundFile::openMusic("/nonexistent/track.mp3"), nullptr);
}

}  // namespace
