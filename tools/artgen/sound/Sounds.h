#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

enum class SoundKind { Effect, Jingle, Music };

// Music for "bgm..." and the arena and gacha themes, a jingle for wins and losses, an effect
// for the rest.
SoundKind soundKindFor(const std::string& stem);

// 22050 Hz mono samples for a sound name (lower-case stem).
std::vector<float> synthesizeEffect(const std::string& stem, uint32_t seed);
std::vector<float> synthesizeJingle(const std::string& stem);
// A few bars that loop seamlessly; boss and arena-battle themes are minor and faster.
std::vector<float> synthesizeMusic(const std::string& stem, uint32_t seed);

}  // namespace artgen
