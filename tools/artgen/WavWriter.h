#pragma once

#include <string>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 22050;

// Encodes mono samples (-1..1, clipped) as a 16-bit PCM WAV file.
std::string encodeWav(const std::vector<float>& samples);

}  // namespace artgen
