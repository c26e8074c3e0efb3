#pragma once

#include <functional>

// The desktop's own answers to the platform bridge: the build's version, a quit confirmation
// that ends the loop, analytics and adverts written to the log, and a reward video that
// a player "watches" by waiting a few seconds.
class DesktopPlatform {
public:
    // Simulated seconds a desktop reward video lasts.
    static constexpr float kRewardVideoSeconds = 3.0f;

    // Registers "Utility", "Analytics" and "AdManager". Safe to call again.
    static void install();
    // Asked before quitting; the default (headless) agrees at once. A window shows a dialog.
    static void setQuitConfirmation(std::function<bool()> confirm);
    static bool isRewardVideoPlaying();
};
