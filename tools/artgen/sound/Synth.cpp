/*
 * Turns notes into samples. Each add() computes one note sample by sample, shapes it with the
 * envelope and sums it into the track's buffer, where levels may go beyond 1. finish() then scales
 * the whole mix into a new vector, so it belongs after the last add(). The noise state lives in
 * the track and runs on from note to note, so the same calls in the same order give the same
 * sound.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>

#include "WavWriter.h"

namespace artgen {

namespace {

constexpr float kTwoPi = 6.2831853f;

// The decay test comes before the duration test, so a note shorter than attack plus decay still
// finishes its decay before the release level applies.
float envelope(const Note& n, float t) {
    if (t < n.attack) return t / n.attack;
    if (t < n.attack + n.decay) return 1 - (1 - n.sustain) * (t - n.attack) / n.decay;
    if (t < n.duration) return n.sustain;
    return n.sustain * std::max(0.0f, 1 - (t - n.duration) / n.release);
}

}  // namespace

float midiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// The minimum of 0.01 s keeps the buffer from being empty, which the modulo in add() relies on.
Track::Track(float seconds, bool looping)
    : samples_(static_cast<size_t>(std::max(0.01f, seconds) * kSampleRate), 0.0f), looping_(looping) {}

float Track::seconds() const {
    return static_cast<float>(samples_.size()) / kSampleRate;
}

void Track::add(const Note& n, float startSeconds) {
    const long start = std::lround(startSeconds * kSampleRate);
    const long count = std::lround((n.duration + n.release) * kSampleRate);
    const float end = n.freqEnd > 0 ? n.freqEnd : n.freq;
    const long size = static_cast<long>(samples_.size());
    float phase = 0, low = 0;
    for (long i = 0; i < count; ++i) {
        long at = start + i;
        if (looping_) at %= size;
        if (at < 0 || at >= size) continue;
        const float t = static_cast<float>(i) / kSampleRate;
        const float progress = n.duration > 0 ? std::min(1.0f, t / n.duration) : 1.0f;
        // Glides by equal ratios, so the pitch moves evenly to the ear: halfway from 140 to 45 Hz
        // is about 79 Hz. freq must not be zero.
        float f = n.freq * std::pow(end / n.freq, progress);
        if (n.vibrato > 0) f *= std::pow(2.0f, n.vibrato * std::sin(kTwoPi * 6 * t) / 12.0f);
        // Summing the phase, rather than computing it from t, keeps the wave unbroken while the
        // pitch changes.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        float v = 0;
        switch (n.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                v = phase < n.duty ? 0.6f : -0.6f;
                break;
            case Wave::Triangle:
                v = 4 * std::fabs(phase - 0.5f) - 1;
                break;
            case Wave::Saw:
                v = (2 * phase - 1) * 0.6f;
                break;
            case Wave::Noise: {
                noise_ = noise_ * 1664525u + 1013904223u;
                const float white = static_cast<float>(noise_ >> 8) / 8388608.0f - 1.0f;
                // A one-pole low-pass filter: tone 1 passes the noise unchanged, and smaller
                // values follow it more slowly.
                low += (white - low) * std::clamp(n.tone, 0.02f, 1.0f);
                v = low;
                break;
            }
        }
        samples_[at] += v * envelope(n, t) * n.volume;
    }
}

std::vector<float> Track::finish(float peak) const {
    float top = 0;
    for (float s : samples_) top = std::max(top, std::fabs(s));
    // A silent track gets gain 0 instead of a division by zero.
    const float gain = top > 0 ? peak / top : 0;
    std::vector<float> out(samples_.size());
    // The curve lifts levels below 1 a little: a peak of 0.8 comes out near 0.88.
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::tanh(samples_[i] * gain * 1.1f) / std::tanh(1.1f);
    if (!looping_) {  // a short fade so one-shot effects never end on a click
        const size_t fade = std::min<size_t>(out.size(), kSampleRate / 100);
        for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
    return out;
}

}  // namespace artgen
