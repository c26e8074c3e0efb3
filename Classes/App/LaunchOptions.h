#pragma once

#include <string>
#include <vector>

// What the command line asked for. Parsing is pure so that it can be tested without a game.
struct LaunchOptions {
    // About 115 days of game time: far past any soak run, and exact as a frame count.
    static constexpr double kMaxSeconds = 1e7;

    bool headless = false;
    double seconds = 0.0;  // 0 = until the game ends
    bool bot = false;
    std::string dataDir;   // empty = per-user default
    std::string lang;      // empty = from the environment
    bool hasSeed = false;
    long seed = 0;
    std::string arenaUrl;
    std::string timeUrl;
    std::string screenshot;
    double screenshotAt = 0.0;
    std::string report;    // "-" = standard output
    std::string open;      // a screen to open over the hub (ScreenOpener::names)
    bool debugMenu = false;  // start in the developer menu
    bool help = false;

    // False with a message for an unknown option, a missing or malformed value.
    static bool parse(const std::vector<std::string>& args, LaunchOptions* out, std::string* error);
    static std::string usage();
};
