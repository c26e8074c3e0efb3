/*
 * Plays one music track and a fixed number of effects through SDL_mixer, or only tracks their
 * state when no device is open. The constructor settles open_ for the object's lifetime. With a
 * device, sounds are loaded on first use and kept by path in two maps that own them. Callers know
 * an effect by its id, which channels_ ties to the mixer channel it was started on.
 */
#include "engine/backend/sdl/SdlAudioEngine.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/backend/sdl/SdlSoundFile.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Maps 0..1 to 0..MIX_MAX_VOLUME (128), so 0.5 becomes 64. The clamp matters because SDL_mixer
// takes a negative volume as a query and leaves the level as it was.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string resolve(const std::string& path) {
    return path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
}

}  // namespace

SdlAudioEngine::SdlAudioEngine(bool useDevice) {
    if (!useDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info("audio: no sound device (%s); playing silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info("audio: no sound device (%s); playing silently", Mix_GetError());
        // Undone here because the destructor returns early while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kEffectChannels);
    // One record per mixer channel, indexed by channel number. Without a device the vector stays
    // empty, so loops over it do nothing.
    channels_.resize(kEffectChannels);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!open_) return;
    // Playback stops before its data is freed, and the data is freed while the mixer is still
    // open.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : musics_) {
        if (entry.second) Mix_FreeMusic(entry.second);
    }
    for (auto& entry : chunks_) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudioEngine::music(const std::string& path) {
    const auto found = musics_.find(path);
    if (found != musics_.end()) return found->second;
    Mix_Music* m = nullptr;
    const std::string full = resolve(path);
    if (full.empty()) Log::warn("audio: no music file %s", path.c_str());
    else if (!(m = SdlSoundFile::openMusic(full))) Log::warn("audio: cannot load %s: %s", full.c_str(), Mix_GetError());
    // A failed load is stored as null, so later calls stop at the lookup above without another
    // search or warning.
    musics_.emplace(path, m);
    return m;
}

// Works like music(), except that unloadEffect() can drop an entry, after which the path is tried
// afresh.
Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
    const auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* c = nullptr;
    const std::string full = resolve(path);
    if (full.empty()) Log::warn("audio: no sound file %s", path.c_str());
    else if (!(c = SdlSoundFile::openChunk(full))) Log::warn("audio: cannot load %s: %s", full.c_str(), Mix_GetError());
    chunks_.emplace(path, c);
    return c;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (open_) music(path);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // The old track ends even if the new one cannot be played; the state is then STOPPED.
    stopBackgroundMusic();
    if (!open_) {
        // Without a device, a track whose file is found counts as playing until it is paused or
        // stopped, whether looped or not.
        if (!resolve(path).empty()) state_ = Music::PLAYING;
        return;
    }
    Mix_Music* m = music(path);
    if (m && Mix_PlayMusic(m, loop ? -1 : 1) == 0) state_ = Music::PLAYING;
}

void SdlAudioEngine::stopBackgroundMusic() {
    if (open_) Mix_HaltMusic();
    state_ = Music::STOPPED;
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (state_ != Music::PLAYING) return;
    if (open_) Mix_PauseMusic();
    state_ = Music::PAUSED;
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (state_ != Music::PAUSED) return;
    if (open_) Mix_ResumeMusic();
    state_ = Music::PLAYING;
}

// state_ stays PLAYING after a track runs out, so the mixer is asked too. Mix_PlayingMusic also
// reports paused music as playing, which the state_ test rules out.
bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // A track played once ends by itself on the device.
    return state_ == Music::PLAYING && (!open_ || Mix_PlayingMusic());
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

// Returns a new id, or 0 when nothing was started. The unnamed third argument, the pitch, has no
// effect.
int SdlAudioEngine::playEffect(const std::string& path, bool loop, float, float pan, float gain) {
    if (!open_) return resolve(path).empty() ? 0 : nextId_++;
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // The last argument counts repeats after the first play, so 0 plays once, where Mix_PlayMusic
    // needs 1.
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(channels_.size())) return 0;  // every channel busy
    const int id = nextId_++;
    // Replaces any record left by a finished effect. It must be written before
    // applyChannelVolume(), which reads the gain from it.
    channels_[ch] = Channel{id, c, clampVolume(gain)};
    applyChannelVolume(ch);
    // pan -1 (left) .. 1 (right); the far side fades, the near side stays full.
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    // A pan of 0.5 gives left 255 * 0.5, rounded to 128, and right 255.
    Mix_SetPanning(ch, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p))));
    return id;
}

void SdlAudioEngine::stopEffect(int id) {
    // Free channels carry id 0, so 0 must not reach the search.
    if (!open_ || id <= 0) return;
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        Channel& c = channels_[ch];
        if (c.id != id) continue;
        // The channel may since have finished and been taken by another effect.
        if (Mix_Playing(static_cast<int>(ch)) && Mix_GetChunk(static_cast<int>(ch)) == c.chunk)
            Mix_HaltChannel(static_cast<int>(ch));
        // Cleared even when nothing was halted, so the finished id matches no channel again.
        c = Channel();
    }
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
    if (open_) chunk(path);
}

void SdlAudioEngine::unloadEffect(const std::string& path) {
    const auto found = chunks_.find(path);
    if (found == chunks_.end()) return;
    // Channels let go of the chunk before it is freed. A stale pointer left in a record could
    // match a later chunk at the same address.
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        if (channels_[ch].chunk != found->second) continue;
        if (Mix_GetChunk(static_cast<int>(ch)) == found->second) Mix_HaltChannel(static_cast<int>(ch));
        channels_[ch] = Channel();
    }
    if (found->second) Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    for (size_t ch = 0; ch < channels_.size(); ++ch) applyChannelVolume(static_cast<int>(ch));
}

void SdlAudioEngine::applyChannelVolume(int channel) {
    // An effects volume of 0.5 with a gain of 0.5 gives 0.25, which is 32 of 128.
    if (open_) Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[channel].gain));
}

}  // namespace engine
