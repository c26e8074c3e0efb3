#include "Csb/SceneBattle/CountdownText.h"

#include <cstdio>

#include "Database/MDataManager/MDataTableCommonManager.h"

namespace {

constexpr int kSecondsPerMinute = 60;

std::string commonString(int id) {
    const char* text = MDataTableCommonManager::getInstance()->getCommonString(id);
    return text ? text : "";
}

}  // namespace

std::string CountdownText::format(int secondsLeft, const std::string& secondsFormat,
                                  const std::string& minutesFormat) {
    char text[128];
    if (secondsLeft / kSecondsPerMinute < 1)
        snprintf(text, sizeof text, secondsFormat.c_str(), secondsLeft);
    else
        snprintf(text, sizeof text, minutesFormat.c_str(), secondsLeft / kSecondsPerMinute,
                 secondsLeft % kSecondsPerMinute);
    return text;
}

std::string CountdownText::format(int secondsLeft) {
    return format(secondsLeft, commonString(kSecondsStringId), commonString(kMinutesStringId));
}

std::string CountdownText::formatSeconds(int secondsLeft) {
    char text[128];
    snprintf(text, sizeof text, commonString(kSecondsStringId).c_str(), secondsLeft);
    return text;
}
