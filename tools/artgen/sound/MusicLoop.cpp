// Looping themes: four bars of drums, bass, chord stabs and a lead line, all picked from the
// name's seed so every quest has a tune of its own.
#include <algorithm>

#include "Random.h"
#include "sound/Sounds.h"
#include "sound/Synth.h"

namespace artgen {

namespace {

struct Style {
    float bpm;
    bool minor;
    int root;  // midi note of the key
};

// Tense words win when a stem holds both kinds. A tense stem also skips the draw for the minor
// key, because || stops early, so adding or reordering draws here shifts the later choices for the
// same seed.
Style styleFor(const std::string& stem, Rng& rng) {
    const bool tense = stem.find("boss") != std::string::npos || stem.find("battle") != std::string::npos;
    const bool calm = stem.find("menu") != std::string::npos || stem.find("gacha") != std::string::npos;
    Style s;
    s.minor = tense || rng.below(4) == 0;
    s.bpm = tense ? 150 : (calm ? 112 : 124 + rng.below(4) * 4);
    s.root = 57 + rng.below(7);
    return s;
}

// Kick on even beats and snare on odd ones; busy puts a kick under the snare as well. Hats fall on
// every half beat.
void drums(Track& t, float beat, int beats, bool busy) {
    for (int b = 0; b < beats; ++b) {
        Note kick;
        kick.freq = 140, kick.freqEnd = 45, kick.duration = 0.12f, kick.volume = 0.9f, kick.release = 0.05f;
        if (b % 2 == 0 || busy) t.add(kick, b * beat);
        if (b % 2 == 1) {
            Note snare;
            snare.wave = Wave::Noise, snare.tone = 0.45f, snare.duration = 0.1f, snare.decay = 0.08f;
            snare.sustain = 0.2f, snare.volume = 0.45f;
            t.add(snare, b * beat);
        }
        for (int half = 0; half < 2; ++half) {
            Note hat;
            hat.wave = Wave::Noise, hat.tone = 0.95f, hat.duration = 0.02f, hat.decay = 0.02f,
            hat.sustain = 0.1f;
            hat.release = 0.02f, hat.volume = 0.18f;
            t.add(hat, (b + half * 0.5f) * beat);
        }
    }
}

}  // namespace

std::vector<float> synthesizeMusic(const std::string& stem, uint32_t seed) {
    Rng rng(seed);
    const Style style = styleFor(stem, rng);
    const float beat = 60.0f / style.bpm;
    constexpr int kBars = 4, kBeatsPerBar = 4;
    Track t(beat * kBars * kBeatsPerBar, true);

    // Semitones above the root for the seven scale steps. The chord tables hold scale steps, not
    // semitones, one for each bar.
    static const int kMajor[] = {0, 2, 4, 5, 7, 9, 11}, kMinor[] = {0, 2, 3, 5, 7, 8, 10};
    static const int kMajorChords[][4] = {{0, 4, 5, 3}, {5, 3, 0, 4}, {0, 5, 3, 4}};
    static const int kMinorChords[][4] = {{0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 4}};
    const int* scale = style.minor ? kMinor : kMajor;
    const int* chords = style.minor ? kMinorChords[rng.below(3)] : kMajorChords[rng.below(3)];
    // Turns a scale step of any size into a midi note. Subtracting 6 makes the division round down
    // for negatives: step 7 is the root plus 12, and step -1 is scale[6] - 12, just below the
    // root.
    auto degree = [&](int d) {
        return style.root + scale[((d % 7) + 7) % 7] + 12 * ((d >= 0 ? d : d - 6) / 7);
    };

    // Only the tense tempo of 150 passes this limit, so only those themes get the busy kick.
    drums(t, beat, kBars * kBeatsPerBar, style.bpm > 140);
    int melody = 7 + rng.below(3);
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = chords[bar];
        const float barStart = bar * kBeatsPerBar * beat;
        for (int b = 0; b < kBeatsPerBar * 2; ++b) {  // bass on every half beat
            Note bass;
            // Every fourth half beat jumps seven semitones, a fifth. With root 57 and chord 0 the
            // bass plays 45, 45, 45, 52.
            bass.wave = Wave::Triangle, bass.freq = midiToHz(degree(chord) - 12 + ((b % 4 == 3) ? 7 : 0));
            bass.duration = beat * 0.4f, bass.volume = 0.55f, bass.release = 0.04f;
            t.add(bass, barStart + b * beat * 0.5f);
        }
        for (int b = 0; b < kBeatsPerBar; ++b) {  // chord stabs off the beat
            for (int k = 0; k < 3; ++k) {
                Note stab;
                // Taking every second scale step stacks a triad: chord 5 uses steps 5, 7 and 9.
                stab.wave = Wave::Square, stab.duty = 0.3f, stab.freq = midiToHz(degree(chord + 2 * k) + 12);
                stab.duration = beat * 0.2f, stab.sustain = 0.3f, stab.volume = 0.09f, stab.release = 0.05f;
                t.add(stab, barStart + (b + 0.5f) * beat);
            }
        }
        for (int step = 0; step < 8;
             ++step) {  // the lead: a walk over the scale, chord tones on strong beats
            // The draw comes first, so it is spent even on steps that cannot rest.
            if (rng.below(5) == 0 && step % 2 == 1) continue;
            melody += rng.below(5) - 2;
            melody = std::clamp(melody, 4, 13);
            // This runs after the clamp, so a chord tone may go above 13; the next step that
            // sounds pulls it back.
            if (step % 4 == 0) melody = chord + 7 + 2 * rng.below(3);
            Note lead;
            lead.wave = Wave::Square, lead.duty = 0.25f, lead.freq = midiToHz(degree(melody) + 12);
            // The last step of a bar starts at beat 3.5 and rings past the bar line; in the final
            // bar the looping track carries it round to the start.
            lead.duration = beat * (step % 4 == 3 ? 0.9f : 0.42f), lead.sustain = 0.6f, lead.volume = 0.22f;
            lead.vibrato = 0.15f, lead.release = 0.06f;
            t.add(lead, barStart + step * beat * 0.5f);
        }
    }
    return t.finish(0.7f);
}

}  // namespace artgen
