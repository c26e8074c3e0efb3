/*
 * Turns the bytes of a PNG file into RGBA pixels. The header is checked first, then the chunk walk
 * verifies each CRC and joins the compressed data, which zlib inflates in one go before the row
 * filters are undone from top to bottom. Width and height are stored before the later checks, so
 * after a failure the output may be partly filled and callers must go by the return value.
 */
#include "PngReader.h"

#include <zlib.h>

#include <cstdlib>

namespace {

uint32_t be32(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) | static_cast<uint8_t>(b[at + 3]);
}

// Ties prefer a, then b. With a = 10, b = 20, c = 15, p is 15 and the distances are 5, 5 and 0, so
// c is returned.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

bool fail(std::string* error, const std::string& why) {
    *error = why;
    return false;
}

}  // namespace

bool decodePng(const std::string& b, DecodedPng* out, std::string* error) {
    // 33 bytes are the signature (8) plus a whole IHDR chunk (12 + 13), which keeps the fixed
    // reads up to b[28] in range.
    if (b.size() < 33 || b.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
        return fail(error, "no PNG signature");
    if (b.compare(12, 4, "IHDR") != 0) return fail(error, "first chunk is not IHDR");
    out->width = static_cast<int>(be32(b, 16));
    out->height = static_cast<int>(be32(b, 20));
    const int depth = static_cast<uint8_t>(b[24]), type = static_cast<uint8_t>(b[25]);
    if (depth != 8 || (type != 6 && type != 2) || b[28] != 0)
        return fail(error, "not 8-bit RGB(A), not interlaced");
    const int channels = type == 6 ? 4 : 3;
    std::string packed;
    bool ended = false;
    // A chunk is length, kind, data and CRC, so 12 bytes come on top of its data.
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t len = be32(b, at);
        if (at + 12 + len > b.size()) return fail(error, "truncated chunk");
        const std::string kind = b.substr(at + 4, 4);
        const std::string data = b.substr(at + 8, len);
        // The CRC covers kind and data but not the length; the inner result seeds the outer call.
        if (crc32(crc32(0, reinterpret_cast<const Bytef*>(kind.data()), 4),
                  reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uInt>(len)) != be32(b, at + 8 + len)) {
            return fail(error, "bad CRC in " + kind);
        }
        // One zlib stream may be split over several IDAT chunks, so they are joined before
        // inflating.
        if (kind == "IDAT") packed += data;
        if (kind == "IEND") ended = true;
        at += 12 + len;
    }
    if (!ended) return fail(error, "no IEND");
    const size_t stride = static_cast<size_t>(out->width) * channels;
    // Each row has a filter byte in front: 2 x 2 RGBA gives a stride of 8 and 18 raw bytes.
    std::vector<uint8_t> raw((stride + 1) * out->height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        return fail(error, "pixel data does not inflate to the IHDR size");
    }
    std::vector<uint8_t> pixels(stride * out->height);
    for (int y = 0; y < out->height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        if (filter > 4) return fail(error, "unknown row filter");
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* row = &pixels[y * stride];
        const uint8_t* prev = y > 0 ? &pixels[(y - 1) * stride] : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours are read from rows already decoded; those outside the picture count as 0.
            const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
            const int up = prev ? prev[i] : 0;
            const int c = (prev && i >= static_cast<size_t>(channels)) ? prev[i - channels] : 0;
            const int pred = filter == 1   ? a
                             : filter == 2 ? up
                             : filter == 3 ? (a + up) / 2
                             : filter == 4 ? paeth(a, up, c)
                                           : 0;
            // The sum wraps modulo 256, as the filters require: 200 + 100 becomes 44.
            row[i] = static_cast<uint8_t>(in[i] + pred);
        }
    }
    out->rgba.resize(static_cast<size_t>(out->width) * out->height * 4);
    for (size_t p = 0; p < static_cast<size_t>(out->width) * out->height; ++p) {
        for (int k = 0; k < 3; ++k) out->rgba[p * 4 + k] = pixels[p * channels + k];
        out->rgba[p * 4 + 3] = channels == 4 ? pixels[p * channels + 3] : 255;
    }
    return true;
}
