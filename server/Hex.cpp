/*
 * Converts bytes to lower-case hex text and back, two characters per byte with the high half
 * first.
 */
#include "server/Hex.h"

namespace {
constexpr char kDigits[] = "0123456789abcdef";

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

void Hex::append(std::string& out, unsigned char byte) {
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
}

std::string Hex::encode(const unsigned char* data, std::size_t size) {
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) append(out, data[i]);
    return out;
}

bool Hex::decode(const std::string& text, std::vector<unsigned char>* out) {
    // An odd length leaves out untouched; a bad digit found later leaves the bytes decoded so far,
    // so use out only on true. Empty text succeeds with no bytes.
    if (text.size() % 2 != 0) return false;
    out->clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = digitValue(text[i]);
        const int low = digitValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        out->push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}
