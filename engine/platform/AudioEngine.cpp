/*
 * Holds the single installed backend in a function-local static, which getInstance fills with the
 * silent default whenever the slot is empty.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/platform/RecordingAudioEngine.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!installed()) installed() = std::make_unique<RecordingAudioEngine>();
    return installed().get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    installed() = std::move(engine);
}

float AudioEngine::clampVolume(float volume) {
    // Written negated because NaN fails the comparison and so ends up as 0.
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

}  // namespace engine
