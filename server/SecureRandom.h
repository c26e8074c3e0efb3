#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Cryptographic randomness (OpenSSL) for account secrets and match tokens.
class SecureRandom {
public:
    static bool bytes(unsigned char* out, std::size_t count);
    static bool hex(std::size_t byteCount, std::string* out);
    // A random (version 4) uuid in its 36-character text form.
    static bool uuid(std::string* out);
    static bool nonZeroUint32(uint32_t* out);
};
