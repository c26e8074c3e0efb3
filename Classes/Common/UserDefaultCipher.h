#pragma once

#include <string>

// Integers kept in the settings store scrambled, so the file cannot be read or edited at a glance.
class UserDefaultCipher {
public:
    static std::string xorEncode(const std::string& text, int key);
    static void setStringValue(const std::string& key, const std::string& value);
    static void setIntValue(const std::string& key, int value);
    static std::string getStringValue(const std::string& key, const std::string& defaultValue);
    static int getIntValue(const std::string& key, int defaultValue);
};
