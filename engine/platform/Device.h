#pragma once

#include <string>

namespace engine {

// What the game asks of the device: its language. Set from --lang, else the environment.
class Device {
public:
    enum class Language { English, Japanese };

    static Language getLanguage();
    // "ja" or "en".
    static std::string getLanguageCode();
    static void setLanguage(Language language);
    // Accepts "ja"/"en" (any case, region suffix allowed); false for anything else.
    static bool setLanguageCode(const std::string& code);
    // Forgets an explicit choice; the environment decides again.
    static void resetLanguage();
};

}  // namespace engine
