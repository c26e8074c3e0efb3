// Short effects, each a few notes chosen by the words of its name.
#include <utility>

#include "Random.h"
#include "sound/Sounds.h"
#include "sound/Synth.h"

namespace artgen {

namespace {

Note tone(Wave wave, float midi, float duration, float volume) {
    Note n;
    n.wave = wave;
    n.freq = midiToHz(midi);
    n.duration = duration;
    n.volume = volume;
    return n;
}

// The midi note 60 is only a filler, since the noise waveform takes no account of pitch. Decay
// scales with the duration, so short clicks and long rumbles keep the same shape.
Note noise(float duration, float brightness, float volume) {
    Note n = tone(Wave::Noise, 60, duration, volume);
    n.tone = brightness;
    n.decay = duration * 0.6f;
    n.sustain = 0.3f;
    return n;
}

// Takes hertz where tone() takes midi notes. toHz must be above zero, because a freqEnd of 0 means
// no glide. The target is reached at the end of the duration and held through the release.
Note glide(Wave wave, float fromHz, float toHz, float duration, float volume) {
    Note n;
    n.wave = wave;
    n.freq = fromHz;
    n.freqEnd = toHz;
    n.duration = duration;
    n.volume = volume;
    return n;
}

// Notes one after another, `step` seconds apart.
void arpeggio(Track& t, Wave wave, std::initializer_list<float> midis, float step, float length,
              float volume) {
    // When length plus release is longer than step, neighbouring notes overlap and are mixed
    // together.
    float at = 0;
    for (float m : midis) {
        Note n = tone(wave, m, length, volume);
        n.sustain = 0.4f;
        n.release = 0.15f;
        t.add(n, at);
        at += step;
    }
}

// Rises five semitones a note and holds the last one. With three notes the last starts at 0.12 s
// and, with 0.22 s of tone and 0.08 s of release, ends at 0.42 s, inside the 0.45 s track.
void coin(Track& t, int notes) {
    for (int i = 0; i < notes; ++i) {
        Note n = tone(Wave::Square, 83 + i * 5, i + 1 == notes ? 0.22f : 0.06f, 0.4f);
        n.duty = 0.25f;
        n.sustain = 0.5f;
        t.add(n, i * 0.06f);
    }
}

// Both kinds share the low sine thump. A slash adds a falling saw and uses shorter, brighter
// noise.
void hit(Track& t, bool slash) {
    t.add(noise(slash ? 0.12f : 0.16f, slash ? 0.7f : 0.25f, 0.8f), 0);
    if (slash) t.add(glide(Wave::Saw, 1400, 300, 0.12f, 0.3f), 0);
    t.add(glide(Wave::Sine, 170, 45, 0.16f, 0.9f), 0);
}

// Scatters short high notes, midi 88 to 101, over spread seconds. The generator is seeded afresh
// here, so a name gives the same sparkle each time. A note that runs past the end of the track is
// cut there.
void sparkle(Track& t, uint32_t seed, int count, float spread) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Note n = tone(Wave::Sine, 88 + rng.below(14), 0.05f, 0.25f);
        n.release = 0.2f;
        t.add(n, rng.range(0, spread));
    }
}

}  // namespace

// The first matching branch wins, so the order of the tests matters: "debuff" has to come before
// "buff", which it contains. Each branch replaces the track with one of its own length, and this
// must happen before notes are added, since the new track starts silent.
std::vector<float> synthesizeEffect(const std::string& stem, uint32_t seed) {
    auto has = [&](const char* w) { return stem.find(w) != std::string::npos; };
    Track t(1.0f, false);
    if (has("coin")) {
        t = Track(0.45f, false);
        coin(t, has("2") ? 3 : 2);
    } else if (has("kiru") || has("slash")) {
        t = Track(0.35f, false);
        hit(t, true);
    } else if (has("damage") || has("hit") || has("attack")) {
        t = Track(0.35f, false);
        hit(t, false);
    } else if (has("cure") || has("heal")) {
        t = Track(0.7f, false);
        arpeggio(t, Wave::Sine, {72, 76, 79, 84}, 0.07f, 0.12f, 0.5f);
        sparkle(t, seed, 5, 0.4f);
    } else if (has("debuff")) {
        // The wide vibrato, 1.5 semitones either way, makes the falling note waver.
        t = Track(0.6f, false);
        Note n = glide(Wave::Square, 700, 180, 0.42f, 0.4f);
        n.vibrato = 1.5f;
        t.add(n, 0);
    } else if (has("buff")) {
        t = Track(0.6f, false);
        t.add(glide(Wave::Square, 300, 950, 0.32f, 0.35f), 0);
        sparkle(t, seed, 4, 0.45f);
    } else if (has("dead")) {
        t = Track(0.8f, false);
        t.add(glide(Wave::Triangle, 440, 90, 0.55f, 0.7f), 0);
        t.add(noise(0.3f, 0.15f, 0.3f), 0.05f);
    } else if (has("decision") || has("ok") || has("select")) {
        t = Track(0.35f, false);
        arpeggio(t, Wave::Square, {79, 84}, 0.07f, 0.1f, 0.35f);
    } else if (has("kirakira") || has("shine")) {
        t = Track(1.3f, false);
        sparkle(t, seed, 18, 1.0f);
    } else if (has("gargar") || has("lever")) {
        t = Track(1.3f, false);
        // Twenty clicks 0.055 s apart make the ratchet; the last starts at 1.045 s, while the low
        // square glide hums beneath them for 1.1 s.
        for (int i = 0; i < 20; ++i) t.add(noise(0.025f, 0.5f, 0.6f), i * 0.055f);
        t.add(glide(Wave::Square, 110, 80, 1.1f, 0.15f), 0);
    } else if (has("appear") || has("drop")) {
        t = Track(0.8f, false);
        arpeggio(t, Wave::Triangle, {67, 71, 74, 79, 83}, 0.05f, 0.12f, 0.45f);
        sparkle(t, seed, 6, 0.6f);
    } else if (has("rankmatch") || has("fever") || has("departure") || has("start")) {
        t = Track(1.0f, false);
        arpeggio(t, Wave::Square, {72, 76, 79, 84, 88}, 0.06f, 0.14f, 0.3f);
        t.add(glide(Wave::Saw, 200, 800, 0.3f, 0.2f), 0);
    } else if (has("rockman") || has("warp")) {
        t = Track(0.9f, false);
        // Six quick sweeps, each 120 Hz above the one before: the first runs from 300 to 900 Hz,
        // the last from 900 to 1500 Hz.
        for (int i = 0; i < 6; ++i)
            t.add(glide(Wave::Square, 300 + i * 120.0f, 900 + i * 120.0f, 0.08f, 0.25f), i * 0.08f);
    } else {
        t = Track(0.3f, false);
        // Names with no known word get two notes from their seed. A braced list is evaluated left
        // to right, so the order of the two draws is fixed.
        Rng rng(seed);
        arpeggio(t, Wave::Square, {72.0f + rng.below(12), 76.0f + rng.below(12)}, 0.06f, 0.08f, 0.35f);
    }
    return t.finish();
}

std::vector<float> synthesizeJingle(const std::string& stem) {
    const bool sad = stem.find("lose") != std::string::npos || stem.find("over") != std::string::npos;
    Track t(sad ? 2.2f : 2.8f, false);
    if (sad) {
        arpeggio(t, Wave::Triangle, {67, 66, 65, 64}, 0.32f, 0.3f, 0.5f);
        // Enters at 1.28 s, just where a fifth step of 0.32 s would fall. Change the arpeggio's
        // step or note count and this start must change too.
        t.add(tone(Wave::Triangle, 52, 0.9f, 0.5f), 1.28f);
    } else {
        arpeggio(t, Wave::Square, {72, 72, 72, 76, 79}, 0.13f, 0.11f, 0.35f);
        Note last = tone(Wave::Square, 84, 1.0f, 0.35f);
        last.vibrato = 0.3f;
        // Five steps of 0.13 s end at 0.65 s, so the held note and the chord below it land
        // together on the next step.
        t.add(last, 0.65f);
        for (float m : {48.0f, 55.0f, 60.0f}) t.add(tone(Wave::Triangle, m, 1.2f, 0.35f), 0.65f);
    }
    return t.finish();
}

// The first word in the table that occurs anywhere in the stem decides, so a stem with both "bgm"
// and "win" is music. The match is case-sensitive and expects a lower-case stem.
SoundKind soundKindFor(const std::string& stem) {
    static const std::pair<const char*, SoundKind> kWords[] = {
        {"bgm", SoundKind::Music},    {"music", SoundKind::Music},    {"theme", SoundKind::Music},
        {"arena_", SoundKind::Music}, {"gacha", SoundKind::Music},    {"lvup", SoundKind::Jingle},
        {"win", SoundKind::Jingle},   {"fanfare", SoundKind::Jingle}, {"clear", SoundKind::Jingle},
        {"lose", SoundKind::Jingle},  {"gameover", SoundKind::Jingle}};
    for (const auto& [word, kind] : kWords) {
        if (stem.find(word) != std::string::npos) return kind;
    }
    return SoundKind::Effect;
}

}  // namespace artgen
