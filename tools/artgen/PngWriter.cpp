/*
 * Turns a canvas into a complete PNG held in a string. Each pixel row is filtered against the
 * unfiltered row above it, the filtered rows are joined and compressed with zlib as one stream,
 * and the result is wrapped in chunks behind the PNG signature. If compression fails, the returned
 * string is empty.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Canvas.h"

namespace artgen {

namespace {

// PNG stores its integers with the most significant byte first, whatever the machine's own order.
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The CRC covers type and data but not the length, so these two are joined first; `type` must
    // supply four characters.
    const std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties go to a, then b, because a decoder makes the same choice. With a=10, b=20, c=12, p is
    // 18 and the distances are 8, 2 and 6, so b wins.
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Each row takes the filter whose output has the smallest sum of magnitudes, the usual
// heuristic; flat art compresses far better that way than with one fixed filter.
void filterRow(const uint8_t* row, const uint8_t* prev, size_t n, std::vector<uint8_t>& out) {
    std::vector<uint8_t> best, trial(n);
    long bestScore = -1;
    for (int f = 0; f < 5; ++f) {
        long score = 0;
        for (size_t i = 0; i < n; ++i) {
            // Four bytes back is the same channel of the pixel to the left; neighbours outside the
            // picture count as 0.
            const int a = i >= 4 ? row[i - 4] : 0, b = prev ? prev[i] : 0,
                      c = (prev && i >= 4) ? prev[i - 4] : 0;
            int pred = 0;
            if (f == 1) pred = a;
            if (f == 2) pred = b;
            if (f == 3) pred = (a + b) / 2;
            if (f == 4) pred = paeth(a, b, c);
            trial[i] = static_cast<uint8_t>(row[i] - pred);
            // Residues are scored as signed bytes, so 255 counts as 1.
            score += static_cast<int8_t>(trial[i]) < 0 ? -static_cast<int8_t>(trial[i]) : trial[i];
        }
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = trial;
            // The decoder needs the filter number in front of the row, so each row adds n + 1
            // bytes to `out`.
            best.insert(best.begin(), static_cast<uint8_t>(f));
        }
    }
    out.insert(out.end(), best.begin(), best.end());
}

}  // namespace

std::string encodePng(const Canvas& canvas) {
    const std::vector<uint8_t> rgba = canvas.toRgba8();
    const size_t stride = static_cast<size_t>(canvas.width()) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
        filterRow(&rgba[y * stride], y > 0 ? &rgba[(y - 1) * stride] : nullptr, stride, raw);
    }
    // compress2 takes the buffer size in packedSize and puts the real length there, hence the
    // resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, raw.data(),
                  static_cast<uLong>(raw.size()), 6) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::string header;
    put32(header, static_cast<uint32_t>(canvas.width()));
    put32(header, static_cast<uint32_t>(canvas.height()));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace artgen
