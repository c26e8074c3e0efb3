/*
 * Keeps strings and integers in the settings store XORed with a one-byte mask taken from the
 * settings key. Integers travel as decimal text, so both kinds share one string path. Writes are
 * flushed at once, and reads undo the mask by applying it again.
 */
#include "Common/UserDefaultCipher.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Common/GameSecrets.h"
#include "Common/Utility.h"
#include "engine/platform/UserDefault.h"

namespace {

// The longest int, "-2147483648", takes 11 characters plus the terminator, so 16 bytes are enough.
std::string decimal(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

}  // namespace

std::string UserDefaultCipher::xorEncode(const std::string& text, int key) { return Utility::xorValue(text, key); }

void UserDefaultCipher::setStringValue(const std::string& key, const std::string& value) {
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey(key, xorEncode(value, GameSecrets::settingsScrambleKey()));
    store->flush();
}

void UserDefaultCipher::setIntValue(const std::string& key, int value) { setStringValue(key, decimal(value)); }

std::string UserDefaultCipher::getStringValue(const std::string& key, const std::string& defaultValue) {
    std::string stored = engine::UserDefault::getInstance()->getStringForKey(key, defaultValue);
    // Equal to the default means never written: the default was never scrambled.
    if (stored == defaultValue) return stored;
    return xorEncode(stored, GameSecrets::settingsScrambleKey());
}

int UserDefaultCipher::getIntValue(const std::string& key, int defaultValue) {
    // The leading decimal number (optional sign); 0 when there is none, clamped to int.
    long long parsed = std::strtoll(getStringValue(key, decimal(defaultValue)).c_str(), nullptr, 10);
    // strtoll saturates at the long long limits, so even an overlong run of digits ends in this
    // clamp.
    if (parsed > INT32_MAX) return INT32_MAX;
    if (parsed < INT32_MIN) return INT32_MIN;
    return static_cast<int>(parsed);
}
