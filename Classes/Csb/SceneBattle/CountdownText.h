#pragma once

#include <string>

// A time left as the battle buttons show it: seconds alone under a minute (common string 100,
// "%d s"), else minutes and seconds (common string 102, "%d:%02d").
class CountdownText {
public:
    static constexpr int kSecondsStringId = 100;
    static constexpr int kMinutesStringId = 102;

    static std::string format(int secondsLeft, const std::string& secondsFormat, const std::string& minutesFormat);
    // The same with the master data's two formats.
    static std::string format(int secondsLeft);
    static std::string formatSeconds(int secondsLeft);
};
