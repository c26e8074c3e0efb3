#pragma once

#include <string>

// A setting a deployment may override with an environment variable; an unset, empty or (for
// integers) unparsable value keeps the built-in fallback.
class EnvironmentSetting {
public:
    static std::string text(const char* name, const char* fallback);
    // Decimal, 0x hexadecimal or 0 octal, as strtol reads them.
    static int integer(const char* name, int fallback);
};
