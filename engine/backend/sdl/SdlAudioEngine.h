#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// The audio engine on SDL_mixer: music on the mixer's music channel, effects on its sample
// channels. Without a sound device (or when asked to stay silent) it keeps the same channel
// state without sound, so the game never notices.
class SdlAudioEngine : public AudioEngine {
public:
    static constexpr int kEffectChannels = 16;

    // With `useDevice` false it stays silent (fast-forwarded screenshot runs).
    explicit SdlAudioEngine(bool useDevice);
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    // Whether a sound device is open.
    bool isAudible() const { return open_; }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f) override;
    void stopEffect(int id) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

private:
    enum class Music { STOPPED, PLAYING, PAUSED };
    struct Channel {
        int id = 0;  // 0: free
        Mix_Chunk* chunk = nullptr;
        float gain = 1.0f;
    };
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    void applyChannelVolume(int channel);

    bool open_ = false;
    Music state_ = Music::STOPPED;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    int nextId_ = 1;
    std::map<std::string, Mix_Music*> musics_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
};

}  // namespace engine
