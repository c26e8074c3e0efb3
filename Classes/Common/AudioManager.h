#pragma once

#include <string>

// The game's one entry point for sound: the player's music and effect rates multiply into
// every volume, and a master switch mutes everything.
class AudioManager {
public:
    static AudioManager* getInstance();
    // Drops the instance; the next getInstance() reads the settings again (tests).
    static void deleteInstance();
    virtual ~AudioManager() = default;

    void playBackgroundMusic(const std::string& path, bool loop, float volume);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void preloadBackgroundMusic(const std::string& path);
    void playEffect(const std::string& path, float volume);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    void setAudioEnable(bool enable);
    void setVolumeRateSe(float rate);
    void setVolumeRateBgm(float rate);

    bool audioEnable = true;
    float volumeBgm = 1.0f;
    float volumeSe = 1.0f;
    float volumeRateSe = 1.0f;
    float volumeRateBgm = 1.0f;

private:
    AudioManager();
    void init();
};
