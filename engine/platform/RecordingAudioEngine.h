#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/platform/AudioEngine.h"

namespace engine {

// A silent backend that keeps the channel state a real one would and records every call,
// for tests and the headless game. One-shot effects end at once; looping ones sound until
// stopped or unloaded.
class RecordingAudioEngine : public AudioEngine {
public:
    enum class Op {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        PreloadEffect,
        UnloadEffect,
        SetEffectsVolume,
    };
    struct Call {
        Call(Op op, std::string_view path = {}, bool loop = false, float volume = 0.0f, int id = 0)
            : op(op), path(path), loop(loop), volume(volume), id(id) {}

        Op op;
        // One of the engine's kept paths: every call of a path shares one copy.
        std::string_view path;
        bool loop = false;
        // The volume as stored, after clamping.
        float volume = 0.0f;
        // Effect id returned by or given to the call.
        int id = 0;
        // "playEffect coin.mp3 id=3", "setEffectsVolume 0.40": readable in test failures.
        std::string toString() const;
    };

    // The recorded calls, oldest first, in the engine's ring.
    class CallLog {
    public:
        class const_iterator {
        public:
            const_iterator(const CallLog* log, size_t index) : log_(log), index_(index) {}
            const Call& operator*() const { return (*log_)[index_]; }
            const Call* operator->() const { return &(*log_)[index_]; }
            const_iterator& operator++() {
                ++index_;
                return *this;
            }
            bool operator==(const const_iterator& other) const { return index_ == other.index_; }
            bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

        private:
            const CallLog* log_;
            size_t index_;
        };

        size_t size() const { return ring_.size(); }
        bool empty() const { return ring_.empty(); }
        const Call& operator[](size_t i) const { return ring_[(oldest_ + i) % ring_.size()]; }
        const Call& front() const { return (*this)[0]; }
        const Call& back() const { return (*this)[size() - 1]; }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, size()}; }

    private:
        friend class RecordingAudioEngine;
        std::vector<Call> ring_;
        size_t oldest_ = 0;
    };

    // Long headless runs play many effects: only the newest `capacity` calls are kept, in a
    // ring that is filled once and then written over.
    static constexpr size_t kDefaultCapacity = 4096;
    explicit RecordingAudioEngine(size_t capacity = kDefaultCapacity);

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return music_ == Music::Playing; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    // The track that was last played ("" before any), and whether it loops.
    const std::string& currentMusic() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isBackgroundMusicPaused() const { return music_ == Music::Paused; }
    // Lets a test play a one-shot track to its end; a looping track never ends.
    void finishBackgroundMusic();
    bool isEffectPlaying(int id) const;

    const CallLog& calls() const { return calls_; }
    // Calls pushed out of the log by the capacity limit.
    size_t droppedCalls() const { return dropped_; }
    void clearCalls();

private:
    enum class Music { Stopped, Playing, Paused };
    struct Effect {
        int id;
        std::string path;
        bool operator<(const Effect& other) const { return id < other.id; }
    };

    void record(Op op, const std::string& path = {}, bool loop = false, float volume = 0.0f, int id = 0);

    size_t capacity_;
    CallLog calls_;
    // Every path a call named; a path is copied once, on its first call.
    std::unordered_set<std::string> paths_;
    size_t dropped_ = 0;
    Music music_ = Music::Stopped;
    std::string musicPath_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    int lastEffectId_ = 0;
    std::set<Effect> loopingEffects_;
};

}  // namespace engine
