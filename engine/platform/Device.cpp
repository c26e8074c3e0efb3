/*
 * Decides between Japanese and English. A language set by the program wins over the environment
 * until resetLanguage, and the environment is read again on each query without an override. The
 * override is a flag plus a value, and the value counts only while the flag is set.
 */
#include "engine/platform/Device.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

bool& hasOverride() {
    static bool set = false;
    return set;
}
Device::Language& overrideLanguage() {
    static Device::Language language = Device::Language::English;
    return language;
}

std::string lowered(const std::string& text) {
    // The unsigned cast matters because tolower is undefined for negative char values.
    std::string out;
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The code must end at a non-letter: "ja", "JA" and "ja_JP.UTF-8" match "ja", "jam" does not.
bool startsWithCode(const std::string& text, const char* code) {
    const std::string low = lowered(text);
    const std::string prefix(code);
    if (low.compare(0, prefix.size(), prefix) != 0) return false;
    return low.size() == prefix.size() || !std::isalpha(static_cast<unsigned char>(low[prefix.size()]));
}

Device::Language fromEnvironment() {
    // POSIX precedence: LC_ALL, then LC_MESSAGES, then LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides alone: LC_ALL=C with LANG=ja_JP gives English.
        if (value && *value) return startsWithCode(value, "ja") ? Device::Language::Japanese : Device::Language::English;
    }
    return Device::Language::English;
}

}  // namespace

Device::Language Device::getLanguage() { return hasOverride() ? overrideLanguage() : fromEnvironment(); }

std::string Device::getLanguageCode() { return getLanguage() == Language::Japanese ? "ja" : "en"; }

void Device::setLanguage(Language language) {
    hasOverride() = true;
    overrideLanguage() = language;
}

bool Device::setLanguageCode(const std::string& code) {
    if (startsWithCode(code, "ja")) {
        setLanguage(Language::Japanese);
    } else if (startsWithCode(code, "en")) {
        setLanguage(Language::English);
    } else {
        // An unknown code leaves the current choice untouched.
        return false;
    }
    return true;
}

void Device::resetLanguage() { hasOverride() = false; }

}  // namespace engine
