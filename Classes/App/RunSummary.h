#pragma once

#include <cstdio>
#include <string>

#include "App/RunReport.h"

// The few lines a person reads after a run (quest, floor, coins, characters, missions), for
// standard error, so that a report on standard output stays pure JSON.
class RunSummary {
public:
    // What the game's data says now, with the run's own figures.
    static std::string build(const RunReport::Run& run);
    // False when the text could not be written.
    static bool print(const RunReport::Run& run, std::FILE* out);
};
