#pragma once

#include <string>

// Fills texts that come from the master data. Only the placeholders a text is meant to have
// are filled: "%d" (also zero-padded, "%02d") by integers, "%s" by a string, "%f" (also "%.1f")
// by a real, in order; "%%" prints "%". Everything else, a stray "%s" in an integer text included, prints as it stands,
// so no data text is ever handed to printf as a format.
class TextFormat {
public:
    static std::string format(const std::string& text, int value);
    static std::string format(const std::string& text, int first, int second);
    static std::string format(const std::string& text, const std::string& value);
    static std::string formatReal(const std::string& text, double value);
};
