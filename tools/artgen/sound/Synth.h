#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One note: a waveform whose pitch glides from `freq` to `freqEnd`, shaped by an
// attack/decay/sustain/release envelope. Noise ignores the pitch; `tone` (0..1) darkens it.
struct Note {
    Wave wave = Wave::Sine;
    float freq = 440, freqEnd = 0;  // 0: no glide
    float duration = 0.2f;          // seconds before the release starts
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.08f;
    float volume = 0.5f;
    float duty = 0.5f;  // square waves
    float vibrato = 0;  // semitones of wobble at 6 Hz
    float tone = 1.0f;  // noise brightness
};

// A buffer notes are mixed into. A looping track wraps tails round to its start, so music
// loops without a click or a gap.
class Track {
public:
    Track(float seconds, bool looping);
    void add(const Note& note, float startSeconds);
    // Scales to a comfortable peak with a soft limiter, and returns the samples.
    std::vector<float> finish(float peak = 0.8f) const;
    float seconds() const;

private:
    std::vector<float> samples_;
    bool looping_;
    uint32_t noise_ = 0x1234567u;
};

float midiToHz(float midi);

}  // namespace artgen
