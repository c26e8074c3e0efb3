/*
 * Answers mobile platform calls on the desktop by registering handlers under a class name, method
 * name and JNI signature. Quit requests pass through a replaceable confirmation, analytics and
 * banner calls end in the log, and a reward video is a flag plus a scheduled callback. The
 * confirmation and the playing flag are function-local statics shared by the handlers and the
 * public methods, so a repeated install() does not reset them.
 */
#include "Platform/DesktopPlatform.h"

#include "Common/NativeLauncher.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/PlatformBridge.h"

#ifndef MARBLEWISP_VERSION
#define MARBLEWISP_VERSION "0.0.0"
#endif

using engine::PlatformBridge;
using Args = std::vector<PlatformBridge::Value>;

namespace {

const char* const kRewardTimerKey = "DesktopPlatform.rewardVideo";

// Returned by reference so that the setter replaces the one stored function; it stays empty until
// then, and finishDialog treats empty as consent.
std::function<bool()>& quitConfirmation() {
    static std::function<bool()> confirm;
    return confirm;
}

bool& rewardPlaying() {
    static bool playing = false;
    return playing;
}

// A missing argument reads as empty text, so a short call still logs.
std::string textArg(const Args& args, size_t i) { return i < args.size() ? args[i].text : std::string(); }

void registerUtility() {
    PlatformBridge::registerMethod("Utility", "getVersionNo", "()Ljava/lang/String;",
                                   [](const Args&) { return PlatformBridge::Value::of(std::string(MARBLEWISP_VERSION)); });
    PlatformBridge::registerMethod("Utility", "finishDialog", "()V", [](const Args&) {
        const auto& confirm = quitConfirmation();
        if (!confirm || confirm()) NativeLauncher::applicationFinish();
        return PlatformBridge::Value::none();
    });
}

void registerAnalytics() {
    PlatformBridge::registerMethod(
        "Analytics", "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", [](const Args& args) {
            const int value = args.size() > 3 ? args[3].number : 0;
            engine::Log::info("analytics: %s / %s / %s / %d", textArg(args, 0).c_str(), textArg(args, 1).c_str(),
                              textArg(args, 2).c_str(), value);
            return PlatformBridge::Value::none();
        });
}

void registerAdverts() {
    PlatformBridge::registerMethod("AdManager", "setVisibleBanner", "(Z)V", [](const Args& args) {
        engine::Log::debug("advert: banner %s", !args.empty() && args[0].flag ? "shown" : "hidden");
        return PlatformBridge::Value::none();
    });
    PlatformBridge::registerMethod("AdManager", "showInterstitial", "()V", [](const Args&) {
        engine::Log::info("advert: interstitial");
        return PlatformBridge::Value::none();
    });
    // True exactly while no video is running, the same condition showMaio checks.
    PlatformBridge::registerMethod("AdManager", "isMaio", "()Z",
                                   [](const Args&) { return PlatformBridge::Value::of(!rewardPlaying()); });
    PlatformBridge::registerMethod("AdManager", "showMaio", "()Z", [](const Args&) {
        if (rewardPlaying()) return PlatformBridge::Value::of(false);
        // The flag goes up before scheduling, so a second call within the three seconds gets false
        // and starts no second timer.
        rewardPlaying() = true;
        engine::Log::info("advert: reward video started");
        // The video "ends" after a few simulated seconds and reports like the mobile side would.
        engine::Director::getInstance()->getScheduler()->scheduleOnce(
            [](float) {
                // Cleared before the callback so that code it runs may start the next video at
                // once.
                rewardPlaying() = false;
                engine::Log::info("advert: reward video watched");
                NativeLauncher::callbackRewardMovie(true);
            },
            nullptr, DesktopPlatform::kRewardVideoSeconds, false, kRewardTimerKey);
        return PlatformBridge::Value::of(true);
    });
}

}  // namespace

void DesktopPlatform::install() {
    registerUtility();
    registerAnalytics();
    registerAdverts();
}

void DesktopPlatform::setQuitConfirmation(std::function<bool()> confirm) { quitConfirmation() = std::move(confirm); }

bool DesktopPlatform::isRewardVideoPlaying() { return rewardPlaying(); }
