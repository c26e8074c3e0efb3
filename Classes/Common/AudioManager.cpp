/*
 * Plays music and effects through the engine's audio engine, at a volume that is the caller's
 * volume times a rate from the user settings. The constructor reads both rates and init() then
 * applies the stored sound switch, so the first getInstance() touches the settings and the audio
 * engine. The last requested volumes stay in volumeBgm and volumeSe, which lets a rate change work
 * out the product again without the caller.
 */
#include "Common/AudioManager.h"

#include <algorithm>
#include <memory>

#include "Common/SettingsKeys.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

namespace {

// A function-local static, built on first use, that deleteInstance() can empty and getInstance()
// fill again.
std::unique_ptr<AudioManager>& holder() {
    static std::unique_ptr<AudioManager> instance;
    return instance;
}

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// Brings a rate into 0 to 1: 1.4 becomes 1.0 and -0.2 becomes 0.0.
float clampRate(float rate) { return std::clamp(rate, 0.0f, 1.0f); }

}  // namespace

AudioManager* AudioManager::getInstance() {
    if (!holder()) {
        // The holder is filled before init() runs, so a getInstance() reached from inside init()
        // would find this instance instead of making a second one.
        holder().reset(new AudioManager());
        holder()->init();
    }
    return holder().get();
}

void AudioManager::deleteInstance() { holder().reset(); }

AudioManager::AudioManager() {
    auto* settings = engine::UserDefault::getInstance();
    volumeRateSe = settings->getFloatForKey(SettingsKeys::kVolumeRateSe, SettingsKeys::kVolumeRateDefault);
    volumeRateBgm = settings->getFloatForKey(SettingsKeys::kVolumeRateBgm, SettingsKeys::kVolumeRateDefault);
}

void AudioManager::init() {
    // Going through setAudioEnable() also writes the value back, so on a first start the default
    // becomes a stored setting.
    setAudioEnable(
        engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kSoundEnabled, SettingsKeys::kSoundEnabledDefault));
}

void AudioManager::playBackgroundMusic(const std::string& path, bool loop, float volume) {
    // Kept for setVolumeRateBgm(). With a volume of 0.8 and a rate of 0.5 the engine is given 0.4.
    volumeBgm = volume;
    audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(path, loop);
    audio()->setBackgroundMusicVolume(volumeBgm * volumeRateBgm);
}

void AudioManager::stopBackgroundMusic() { audio()->stopBackgroundMusic(); }

void AudioManager::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

void AudioManager::resumeBackgroundMusic() { audio()->resumeBackgroundMusic(); }

void AudioManager::preloadBackgroundMusic(const std::string& path) { audio()->preloadBackgroundMusic(path); }

void AudioManager::playEffect(const std::string& path, float volume) {
    volumeSe = volume;
    audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
    audio()->setEffectsVolume(volumeSe * volumeRateSe);
}

void AudioManager::preloadEffect(const std::string& path) { audio()->preloadEffect(path); }

void AudioManager::unloadEffect(const std::string& path) { audio()->unloadEffect(path); }

void AudioManager::setAudioEnable(bool enable) {
    audioEnable = enable;
    auto* settings = engine::UserDefault::getInstance();
    // The choice is stored and flushed before the audio engine is changed, so it does not depend
    // on a later write.
    settings->setBoolForKey(SettingsKeys::kSoundEnabled, enable);
    settings->flush();
    if (enable) {
        audio()->setBackgroundMusicVolume(1.0f);
        audio()->setEffectsVolume(1.0f);
        // Music that is already playing is left alone; resuming is for music that the other branch
        // paused.
        if (!audio()->isBackgroundMusicPlaying()) audio()->resumeBackgroundMusic();
    } else {
        audio()->pauseBackgroundMusic();
        audio()->setBackgroundMusicVolume(0.0f);
        audio()->setEffectsVolume(0.0f);
    }
}

void AudioManager::setVolumeRateSe(float rate) {
    // The clamped value is what gets applied and stored, so a rate of 1.4 is saved as 1.0.
    volumeRateSe = clampRate(rate);
    audio()->setEffectsVolume(volumeSe * volumeRateSe);
    engine::UserDefault::getInstance()->setFloatForKey(SettingsKeys::kVolumeRateSe, volumeRateSe);
}

void AudioManager::setVolumeRateBgm(float rate) {
    volumeRateBgm = clampRate(rate);
    audio()->setBackgroundMusicVolume(volumeBgm * volumeRateBgm);
    engine::UserDefault::getInstance()->setFloatForKey(SettingsKeys::kVolumeRateBgm, volumeRateBgm);
}
