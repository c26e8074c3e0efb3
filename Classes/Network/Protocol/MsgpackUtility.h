#pragma once

#include <cstddef>
#include <string>

// Packing and unpacking of the arena records (ArenaMessages.h). Instantiated in the .cpp for
// every record type, so callers never include msgpack.
class MsgpackUtility {
public:
    template <class T>
    static std::string pack(const T& record);

    // Decodes exactly one complete document into *record. Returns false, leaving *record
    // untouched, when the bytes are not one document (truncated or trailing bytes) or any
    // element has the wrong type or range. Members missing from a short array keep the value
    // they had in *record. Never throws.
    template <class T>
    static bool unpack(const char* data, std::size_t length, T* record);

    template <class T>
    static bool unpack(const std::string& bytes, T* record) {
        return unpack(bytes.data(), bytes.size(), record);
    }
};
