/*
 * Simulates music and effect playback without any sound. The play, stop and volume methods update
 * the simulated state first and then pass the call to record(), so the log shows a request even
 * when it changed nothing. record() keeps one copy of each path in paths_ and writes entries that
 * only view it, into a ring of at most capacity_ calls.
 */
#include "engine/platform/RecordingAudioEngine.h"

#include <cstdio>

namespace engine {
namespace {

const char* opName(RecordingAudioEngine::Op op) {
    using Op = RecordingAudioEngine::Op;
    switch (op) {
        case Op::PreloadMusic:
            return "preloadBackgroundMusic";
        case Op::PlayMusic:
            return "playBackgroundMusic";
        case Op::StopMusic:
            return "stopBackgroundMusic";
        case Op::PauseMusic:
            return "pauseBackgroundMusic";
        case Op::ResumeMusic:
            return "resumeBackgroundMusic";
        case Op::SetMusicVolume:
            return "setBackgroundMusicVolume";
        case Op::PlayEffect:
            return "playEffect";
        case Op::StopEffect:
            return "stopEffect";
        case Op::PreloadEffect:
            return "preloadEffect";
        case Op::UnloadEffect:
            return "unloadEffect";
        case Op::SetEffectsVolume:
            return "setEffectsVolume";
    }
    return "?";
}

}  // namespace

// Music always shows "loop" or "once", while an effect shows "loop" only when it loops. A looping
// effect with id 3 reads "playEffect a.mp3 loop id=3".
std::string RecordingAudioEngine::Call::toString() const {
    std::string text = opName(op);
    if (!path.empty()) {
        text += ' ';
        text += path;
    }
    if (op == Op::PlayMusic || (op == Op::PlayEffect && loop)) text += loop ? " loop" : " once";
    if (op == Op::PlayEffect || op == Op::StopEffect) text += " id=" + std::to_string(id);
    if (op == Op::SetMusicVolume || op == Op::SetEffectsVolume) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, " %.2f", static_cast<double>(volume));
        text += buffer;
    }
    return text;
}

// A capacity of 0 becomes 1, because record() would otherwise index an empty ring and take a
// remainder by zero.
RecordingAudioEngine::RecordingAudioEngine(size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

void RecordingAudioEngine::record(Op op, const std::string& path, bool loop, float volume, int id) {
    std::string_view kept;
    if (!path.empty()) {
        // Elements of an unordered_set stay in place when it rehashes, so the views in older calls
        // remain valid as paths are added.
        auto known = paths_.find(path);
        if (known == paths_.end()) known = paths_.insert(path).first;
        kept = *known;
    }
    std::vector<Call>& ring = calls_.ring_;
    if (ring.size() < capacity_) {
        ring.emplace_back(op, kept, loop, volume, id);
        return;
    }
    // With capacity 3 and A, B, C stored, D replaces A in slot 0 and oldest_ becomes 1, so the log
    // reads B, C, D.
    ring[calls_.oldest_] = Call(op, kept, loop, volume, id);
    calls_.oldest_ = (calls_.oldest_ + 1) % ring.size();
    ++dropped_;
}

void RecordingAudioEngine::clearCalls() {
    calls_.ring_.clear();
    // The emptied ring fills again from slot 0, so a leftover offset would make the log start at
    // the wrong call. The kept paths stay for reuse.
    calls_.oldest_ = 0;
    dropped_ = 0;
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    record(Op::PreloadMusic, path);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    musicPath_ = path;
    musicLoop_ = loop;
    music_ = path.empty() ? Music::Stopped : Music::Playing;
    record(Op::PlayMusic, path, loop);
}

void RecordingAudioEngine::stopBackgroundMusic() {
    music_ = Music::Stopped;
    record(Op::StopMusic);
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    if (music_ == Music::Playing) music_ = Music::Paused;
    record(Op::PauseMusic);
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    if (music_ == Music::Paused) music_ = Music::Playing;
    record(Op::ResumeMusic);
}

void RecordingAudioEngine::finishBackgroundMusic() {
    // A paused track does not end here, and nothing is recorded because this is not a playback
    // request.
    if (music_ == Music::Playing && !musicLoop_) music_ = Music::Stopped;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    record(Op::SetMusicVolume, {}, false, musicVolume_);
}

int RecordingAudioEngine::playEffect(const std::string& path, bool loop, float, float, float) {
    // Ids start at 1 and one-shot effects use them up too; 0 means that an empty path played
    // nothing.
    const int id = path.empty() ? 0 : ++lastEffectId_;
    if (id != 0 && loop) loopingEffects_.insert({id, path});
    record(Op::PlayEffect, path, loop, 0.0f, id);
    return id;
}

void RecordingAudioEngine::stopEffect(int id) {
    // Effects are ordered by id alone, so an empty path is enough for a lookup key. An unknown id
    // removes nothing but is still recorded.
    loopingEffects_.erase({id, {}});
    record(Op::StopEffect, {}, false, 0.0f, id);
}

bool RecordingAudioEngine::isEffectPlaying(int id) const {
    return loopingEffects_.count({id, {}}) != 0;
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    record(Op::PreloadEffect, path);
}

void RecordingAudioEngine::unloadEffect(const std::string& path) {
    // Unloading the data silences every instance that plays it.
    for (auto it = loopingEffects_.begin(); it != loopingEffects_.end();)
        it = it->path == path ? loopingEffects_.erase(it) : std::next(it);
    record(Op::UnloadEffect, path);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record(Op::SetEffectsVolume, {}, false, effectsVolume_);
}

}  // namespace engine
