#pragma once

#include <memory>
#include <string>

namespace engine {

// The simple audio engine the game plays through: one music channel and any number of
// short effects, with one volume for the music and one shared by every effect.
// Paths are asset names resolved by the backend; volumes are clamped to 0..1.
class AudioEngine {
public:
    // The installed backend; a silent RecordingAudioEngine until another one is installed.
    static AudioEngine* getInstance();
    // Replaces the backend (the old one is destroyed); null goes back to the silent default.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    // Replaces whatever music was on the channel.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // The track stays loaded, so playing it again starts quickly.
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    // Only a paused track resumes; a stopped or finished one stays silent.
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    // Returns an id for stopEffect, or 0 when the effect could not be started.
    virtual int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                           float gain = 1.0f) = 0;
    // Unknown or finished ids are ignored.
    virtual void stopEffect(int id) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    // Applies to every effect, those already sounding included.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

protected:
    // 0..1; anything else (NaN included) is brought into range.
    static float clampVolume(float volume);
};

}  // namespace engine
