#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Lower-case hexadecimal text of bytes, and back.
class Hex {
public:
    static std::string encode(const unsigned char* data, std::size_t size);
    static void append(std::string& out, unsigned char byte);
    // False for an odd length or a character that is not a lower-case hex digit.
    static bool decode(const std::string& text, std::vector<unsigned char>* out);
};
