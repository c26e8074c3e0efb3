#pragma once

#include <string>
#include <vector>

namespace engine {

struct LayoutDocument;

// Turns the JSON text of a layout file into a LayoutDocument. Nothing throws: a malformed file
// gives false and a reason naming the offending entry.
class LayoutParser {
public:
    // warnings (may be null) collects keys the format does not know; they are not fatal.
    static bool parse(const std::string& text, LayoutDocument* out, std::string* error,
                      std::vector<std::string>* warnings = nullptr);
    // Whether the loader can build entries of this type.
    static bool isKnownType(const std::string& type);
    static const std::vector<std::string>& knownTypes();
};

}  // namespace engine
