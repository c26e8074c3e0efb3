/*
 * Draws random bytes from OpenSSL and shapes them into hex text, uuids or a number; the methods
 * built on bytes() leave *out untouched when it fails.
 */
#include "server/SecureRandom.h"

#include <openssl/rand.h>

#include <vector>

#include "server/Hex.h"

bool SecureRandom::bytes(unsigned char* out, std::size_t count) {
    return count == 0 || RAND_bytes(out, static_cast<int>(count)) == 1;
}

bool SecureRandom::hex(std::size_t byteCount, std::string* out) {
    std::vector<unsigned char> raw(byteCount);
    if (!bytes(raw.data(), raw.size())) return false;
    out->clear();
    for (unsigned char b : raw) Hex::append(*out, b);
    return true;
}

bool SecureRandom::uuid(std::string* out) {
    unsigned char raw[16];
    if (!bytes(raw, sizeof raw)) return false;
    // Four bits of byte 6 carry the version and two bits of byte 8 the variant: 0xAB becomes 0x4B
    // here, and 0xEB becomes 0xAB below.
    raw[6] = static_cast<unsigned char>((raw[6] & 0x0F) | 0x40);
    raw[8] = static_cast<unsigned char>((raw[8] & 0x3F) | 0x80);
    out->clear();
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out->push_back('-');
        Hex::append(*out, raw[i]);
    }
    return true;
}

bool SecureRandom::nonZeroUint32(uint32_t* out) {
    uint32_t value = 0;
    while (value == 0) {
        if (!bytes(reinterpret_cast<unsigned char*>(&value), sizeof value)) return false;
    }
    *out = value;
    return true;
}
