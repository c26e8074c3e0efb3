#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads a PNG's pixel size from its IHDR chunk; the headless texture cache needs nothing more.
class PngHeader {
public:
    // signature (8) + chunk length (4) + "IHDR" (4) + width (4) + height (4)
    static constexpr size_t kSizeBytes = 24;
    // False when the bytes do not start with a PNG signature and an IHDR chunk.
    static bool readSize(const std::string& bytes, int* width, int* height);
};

}  // namespace engine
