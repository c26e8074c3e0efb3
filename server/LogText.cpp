/*
 * Copies text byte by byte, doubling backslashes so that written escapes stay distinct from
 * literal ones; bytes from 0x80 up pass unchanged.
 */
#include "server/LogText.h"

#include <cstdio>

std::string LogText::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, because a negative char would compare below 0x20 and be escaped.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}
