/*
 * Turns a count of seconds into display text; the one-argument form only supplies the common
 * strings, so the choice between seconds and minutes is made in one place.
 */
#include "Csb/SceneBattle/CountdownText.h"

#include "Common/CommonText.h"
#include "Common/TextFormat.h"

namespace {

constexpr int kSecondsPerMinute = 60;

}  // namespace

std::string CountdownText::format(int secondsLeft, const std::string& secondsFormat,
                                  const std::string& minutesFormat) {
    // With 59 left the seconds form is used, with 75 the minutes form gets 1 and 15.
    if (secondsLeft / kSecondsPerMinute < 1) return TextFormat::format(secondsFormat, secondsLeft);
    return TextFormat::format(minutesFormat, secondsLeft / kSecondsPerMinute, secondsLeft % kSecondsPerMinute);
}

std::string CountdownText::format(int secondsLeft) {
    return format(secondsLeft, CommonText::get(kSecondsStringId), CommonText::get(kMinutesStringId));
}

std::string CountdownText::formatSeconds(int secondsLeft) {
    return TextFormat::format(CommonText::get(kSecondsStringId), secondsLeft);
}
