#pragma once

#include <string>

namespace ss {

struct AnimationData;

// Reads the JSON animation format (docs/animation-format.md).
class AnimationParser {
public:
    static constexpr int kVersion = 1;

    // False with a one-line reason when the text is not a valid animation; `out` is then left as
    // it was.
    static bool parse(const std::string& text, AnimationData* out, std::string* error);
};

}  // namespace ss
