/*
 * Checks the first 24 bytes of a PNG and reads its size from them, leaving the outputs untouched
 * on failure.
 */
#include "engine/ui/PngHeader.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {
// Bytes 00 00 01 00 give 256. The casts come before the shifts so that a high first byte cannot
// overflow a signed int.
uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

bool PngHeader::readSize(const std::string& bytes, int* width, int* height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < kSizeBytes) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    // An IHDR chunk holds exactly 13 bytes of data.
    if (bigEndian(p + 8) != 13) return false;
    const uint32_t w = bigEndian(p + 16);
    const uint32_t h = bigEndian(p + 20);
    // The format forbids zero and sizes past 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace engine
