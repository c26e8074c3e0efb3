#pragma once

#include <functional>
#include <string>

// The native half of the bridge to the host platform: version, quit dialog, analytics, adverts.
// Every call is harmless when the platform lacks the method.
class NativeLauncher {
public:
    static NativeLauncher* getInstance();

    static std::string getVersionNo();
    static void finishDialog();
    static void sendEvent(const char* category, const char* action, const char* label, int value);
    static void setVisibleBanner(bool visible);
    static void showInterstitial();
    static bool canRewardMovie();
    static bool showRewardMovie(const std::function<void(bool)>& callback);

    // Called by the platform on its own thread when a reward video ends.
    static void callbackRewardMovie(bool watched);
    // Called by the platform when the player confirmed quitting.
    static void applicationFinish();

private:
    NativeLauncher() = default;
    std::function<void(bool)> rewardMovieCallback_;
};

bool isMaio();
bool showMaio();
