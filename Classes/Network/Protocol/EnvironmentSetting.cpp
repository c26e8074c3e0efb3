/*
 * Looks settings up in the process environment on each call, without caching.
 */
#include "Network/Protocol/EnvironmentSetting.h"

#include <cstdlib>

std::string EnvironmentSetting::text(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : std::string(fallback);
}

int EnvironmentSetting::integer(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    char* end = nullptr;
    long parsed = std::strtol(value, &end, 0);
    // The number must fill the whole value: "010" gives 8, while "12abc" stops at 'a' and yields
    // the fallback.
    return (end && *end == '\0') ? static_cast<int>(parsed) : fallback;
}
