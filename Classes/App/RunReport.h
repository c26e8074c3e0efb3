#pragma once

#include <string>

#include "App/BotCounts.h"

// The JSON summary a run writes when it ends (--report). Keys stay stable: tests and
// benchmarks read them.
class RunReport {
public:
    struct Run {
        int scene = -1;
        unsigned long frames = 0;
        double simulatedSeconds = 0.0;
        double wallSeconds = 0.0;
        BotCounts bot;
    };

    // The run's figures plus what the game's data says now, as one JSON object.
    static std::string build(const Run& run);
    // "-" writes to standard output. False with a reason when the file cannot be written.
    static bool write(const std::string& destination, const std::string& json, std::string* error);
};
