#pragma once

#include <chrono>
#include <string>

// The time service's reply: a small HTML-like document whose top-level element holds a
// "BODY" with the seconds since 1900-01-01 00:00 UTC and a six-digit fraction.
class TimeDocument {
public:
    static constexpr long long kSeconds1900To1970 = 2208988800LL;

    static std::string build(std::chrono::system_clock::time_point now);
};
