#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Decodes the 8-bit RGB and RGBA pictures the generator writes, enough to look at their
// pixels; anything else is reported as an error.
struct DecodedPng {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, rows top to bottom
};

bool decodePng(const std::string& bytes, DecodedPng* out, std::string* error);
