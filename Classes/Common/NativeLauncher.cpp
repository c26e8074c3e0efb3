/*
 * Forwards the game's requests to three platform classes through PlatformBridge, naming each
 * method together with its Java type signature, and brings the result of a reward video back.
 * showRewardMovie() stores a callback in the single instance, and callbackRewardMovie() later runs
 * it on the main thread. A query whose call fails or returns another type gives false or an empty
 * string.
 */
#include "Common/NativeLauncher.h"

#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformBridge.h"

using engine::PlatformBridge;

namespace {

const char* const kUtilityClass = "Utility";
const char* const kAnalyticsClass = "Analytics";
const char* const kAdClass = "AdManager";

// A failed call and a result that is not a Bool both read as false, so callers cannot tell "no"
// from "no such method".
bool callBool(const char* cls, const char* method, const char* signature) {
    PlatformBridge::Value result;
    if (!PlatformBridge::call(cls, method, signature, {}, &result)) return false;
    return result.kind == PlatformBridge::Value::Kind::Bool && result.flag;
}

}  // namespace

bool isMaio() { return callBool(kAdClass, "isMaio", "()Z"); }

bool showMaio() { return callBool(kAdClass, "showMaio", "()Z"); }

NativeLauncher* NativeLauncher::getInstance() {
    static NativeLauncher instance;
    return &instance;
}

std::string NativeLauncher::getVersionNo() {
    PlatformBridge::Value result;
    if (!PlatformBridge::call(kUtilityClass, "getVersionNo", "()Ljava/lang/String;", {}, &result)) return {};
    return result.kind == PlatformBridge::Value::Kind::String ? result.text : std::string();
}

void NativeLauncher::finishDialog() { PlatformBridge::call(kUtilityClass, "finishDialog", "()V", {}); }

void NativeLauncher::sendEvent(const char* category, const char* action, const char* label, int value) {
    // A null pointer becomes an empty text, since a std::string must not be built from null.
    auto text = [](const char* s) { return PlatformBridge::Value::of(std::string(s ? s : "")); };
    // The signature stands for three strings and an int with no result; the argument list has to
    // match it in number, type and order.
    PlatformBridge::call(kAnalyticsClass, "sendEvent",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                         {text(category), text(action), text(label), PlatformBridge::Value::of(value)});
}

void NativeLauncher::setVisibleBanner(bool visible) {
    PlatformBridge::call(kAdClass, "setVisibleBanner", "(Z)V", {PlatformBridge::Value::of(visible)});
}

void NativeLauncher::showInterstitial() { PlatformBridge::call(kAdClass, "showInterstitial", "()V", {}); }

bool NativeLauncher::canRewardMovie() { return isMaio(); }

bool NativeLauncher::showRewardMovie(const std::function<void(bool)>& callback) {
    // Stored before the platform is asked to show anything, so that the report of the video's end
    // finds it.
    getInstance()->rewardMovieCallback_ = callback;
    std::vector<int> networks;
    if (isMaio()) networks.push_back(0);
    if (networks.empty()) return false;
    return showMaio();
}

void NativeLauncher::callbackRewardMovie(bool watched) {
    // Arrives on the platform's thread: touch no state until we are on the main thread.
    engine::MainThreadQueue::post([watched] {
        auto* self = getInstance();
        if (!self->rewardMovieCallback_) return;
        // The stored callback is emptied before it is run. It can then start another video and
        // store a new callback that is not wiped afterwards, and a second report for the same
        // video finds nothing to call. The explicit null is needed because a moved-from
        // std::function has no guaranteed state.
        auto callback = std::move(self->rewardMovieCallback_);
        self->rewardMovieCallback_ = nullptr;
        callback(watched);
    });
}

void NativeLauncher::applicationFinish() { engine::Director::getInstance()->end(); }
