/*
 * Drives the silent audio backend, which plays nothing but keeps the state a real one would have
 * and logs the calls it receives. The tests cover the music channel, volumes, effect ids and the
 * bounded log, each on an engine of its own. The last test covers the shared instance, where an
 * installed backend replaces the silent default and null brings the default back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/platform/RecordingAudioEngine.h"

using engine::AudioEngine;
using engine::RecordingAudioEngine;

namespace {

// Turns the log into text, oldest call first, so that a test can compare the whole log at once and
// a mismatch prints readably.
std::vector<std::string> describe(const RecordingAudioEngine& audio) {
    std::vector<std::string> lines;
    for (const auto& call : audio.calls()) lines.push_back(call.toString());
    return lines;
}

TEST(RecordingAudioEngineTest, MusicChannelFollowsPlayPauseResumeAndStop) {
    using Step = std::function<void(RecordingAudioEngine&)>;
    const Step play = [](RecordingAudioEngine& a) { a.playBackgroundMusic("quest.mp3", true); };
    const Step playOnce = [](RecordingAudioEngine& a) { a.playBackgroundMusic("win.mp3", false); };
    const Step pause = [](RecordingAudioEngine& a) { a.pauseBackgroundMusic(); };
    const Step resume = [](RecordingAudioEngine& a) { a.resumeBackgroundMusic(); };
    const Step stop = [](RecordingAudioEngine& a) { a.stopBackgroundMusic(); };
    const Step finish = [](RecordingAudioEngine& a) { a.finishBackgroundMusic(); };
    // Each case runs its steps in order on a fresh engine and states both flags at the end. A
    // paused track counts as paused and not as playing, so the two are never both true here.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool playing;
        bool paused;
    } cases[] = {
        {"fresh engine", {}, false, false},
        {"resume with nothing paused", {resume}, false, false},
        {"pause with nothing playing", {pause, resume}, false, false},
        {"pause then resume", {play, pause, resume}, true, false},
        {"paused", {play, pause}, false, true},
        {"stopped track does not resume", {play, stop, resume}, false, false},
        {"new track over a paused one", {play, pause, playOnce}, true, false},
        {"one-shot track ends", {playOnce, finish}, false, false},
        {"looping track never ends", {play, finish}, true, false},
        {"finished track does not resume", {playOnce, finish, resume}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAudioEngine audio;
        // Finish stands for the track reaching its end. It stops "win.mp3", which plays once, but
        // leaves "quest.mp3" playing because that one loops.
        for (const Step& step : c.steps) step(audio);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.playing);
        EXPECT_EQ(audio.isBackgroundMusicPaused(), c.paused);
    }
}

TEST(RecordingAudioEngineTest, VolumesAreClampedWhereTheyAreStored) {
    // Values outside 0 to 1 go to the nearer end, so 1.5 is stored as 1 and -0.2 as 0. NaN
    // compares false with everything and could slip through a plain range check, so it has a case
    // of its own that must give 0.
    struct Case {
        float asked;
        float stored;
    } cases[] = {{0.4f, 0.4f},          {1.5f, 1.0f}, {-0.2f, 0.0f},
                 {std::nanf(""), 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        RecordingAudioEngine audio;
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_EQ(audio.getBackgroundMusicVolume(), c.stored);
        EXPECT_EQ(audio.getEffectsVolume(), c.stored);
        ASSERT_EQ(audio.calls().size(), 2u);
        // The log holds the clamped volume as well, not the one asked for.
        EXPECT_EQ(audio.calls()[0].volume, c.stored);
        EXPECT_EQ(audio.calls()[1].volume, c.stored);
    }
}

TEST(RecordingAudioEngineTest, EffectsGetDistinctIdsAndLoopsSoundUntilStopped) {
    RecordingAudioEngine audio;
    const int coin = audio.playEffect("coin.mp3");
    const int loop = audio.playEffect("gargar.mp3", true);
    const int other = audio.playEffect("kirakira.mp3", true);
    EXPECT_GT(coin, 0);
    // Ids grow with each effect, so an old id does not come to mean a newer sound.
    EXPECT_GT(loop, coin);
    EXPECT_GT(other, loop);
    // An empty name starts nothing and returns 0, which no real effect gets, since ids are above
    // 0.
    EXPECT_EQ(audio.playEffect(""), 0);

    EXPECT_FALSE(audio.isEffectPlaying(coin));  // one-shots end at once in a silent backend
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    audio.stopEffect(12345);  // unknown: ignored
    // Unloading a file also stops the loop playing from it, while the loop from the other file
    // goes on.
    audio.unloadEffect("gargar.mp3");
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(other));
    audio.stopEffect(other);
    EXPECT_FALSE(audio.isEffectPlaying(other));
}

TEST(RecordingAudioEngineTest, LogKeepsTheNewestCallsReadably) {
    // Room for three calls: the five below push out the preload and the music start, which leaves
    // the last three in the log and a dropped count of 2.
    RecordingAudioEngine audio(3);
    audio.preloadEffect("coin.mp3");
    audio.playBackgroundMusic("gacha1.mp3", true);
    audio.setBackgroundMusicVolume(0.4f);
    const int id = audio.playEffect("coin.mp3");
    audio.stopEffect(id);
    EXPECT_EQ(describe(audio), (std::vector<std::string>{"setBackgroundMusicVolume 0.40",
                                                         "playEffect coin.mp3 id=1", "stopEffect id=1"}));
    EXPECT_EQ(audio.droppedCalls(), 2u);
    audio.clearCalls();
    audio.playBackgroundMusic("lvup_reinforce.mp3", false);
    audio.playEffect("rockman.mp3", true);
    // The id is 2 although the log was cleared: clearing resets the log and the dropped count, not
    // the numbering of effects.
    EXPECT_EQ(describe(audio), (std::vector<std::string>{"playBackgroundMusic lvup_reinforce.mp3 once",
                                                         "playEffect rockman.mp3 loop id=2"}));
    EXPECT_EQ(audio.droppedCalls(), 0u);
}

// Counts its living objects through a counter owned by the test, which must outlive them. This
// shows when the backend is really destroyed.
class CountingEngine : public RecordingAudioEngine {
public:
    explicit CountingEngine(int* alive) : alive_(alive) { ++*alive_; }
    ~CountingEngine() override { --*alive_; }

private:
    int* alive_;
};

TEST(AudioEngineTest, InstalledBackendReplacesTheSilentDefault) {
    // Starts from the default, whatever was installed before.
    AudioEngine::setInstance(nullptr);
    AudioEngine* fallback = AudioEngine::getInstance();
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(fallback), nullptr);
    // Asking twice gives the same object, so the default is kept and not built anew for each call.
    EXPECT_EQ(AudioEngine::getInstance(), fallback);

    int alive = 0;
    auto installed = std::make_unique<CountingEngine>(&alive);
    CountingEngine* raw = installed.get();
    AudioEngine::setInstance(std::move(installed));
    EXPECT_EQ(AudioEngine::getInstance(), raw);
    EXPECT_EQ(alive, 1);

    AudioEngine::setInstance(nullptr);
    // The count falls to 0 as soon as the backend is replaced: AudioEngine owns what it is given,
    // and raw must not be used from here on.
    EXPECT_EQ(alive, 0);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(AudioEngine::getInstance()), nullptr);
}

}  // namespace
