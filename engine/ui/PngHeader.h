#pragma once

#include <string>

namespace engine {

// Reads a PNG's pixel size from its IHDR chunk; the headless texture cache needs nothing more.
class PngHeader {
public:
    // False when the bytes do not start with a PNG signature and an IHDR chunk.
    static bool readSize(const std::string& bytes, int* width, int* height);
};

}  // namespace engine
