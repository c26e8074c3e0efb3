/*
 * Checks the calls that go from the game to the platform and the reward result that comes back.
 * NativeLauncher looks up methods registered with PlatformBridge by class, name and signature, so
 * the tests register lambdas in place of the platform. The result of a reward video takes the
 * other way: callbackRewardMovie puts it in the main thread queue, and draining the queue runs the
 * caller's callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/NativeLauncher.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformBridge.h"

namespace {

using engine::PlatformBridge;

class NativeLauncherTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformBridge::unregisterAll(); }
    void TearDown() override {
        PlatformBridge::unregisterAll();
        // The queue is shared by the whole process; a task left in it would run inside a later
        // test.
        engine::MainThreadQueue::drain();
    }

    // showMaio reports that the video started but delivers no result; a test sends that itself
    // through callbackRewardMovie. showCalls is kept by pointer and must outlive the registration.
    void registerAds(bool ready, int* showCalls) {
        PlatformBridge::registerMethod("AdManager", "isMaio", "()Z",
                                       [ready](const auto&) { return PlatformBridge::Value::of(ready); });
        PlatformBridge::registerMethod("AdManager", "showMaio", "()Z", [showCalls](const auto&) {
            ++*showCalls;
            return PlatformBridge::Value::of(true);
        });
    }
};

TEST_F(NativeLauncherTest, WithoutAPlatformEveryCallIsHarmless) {
    EXPECT_EQ(NativeLauncher::getVersionNo(), "");
    NativeLauncher::finishDialog();
    NativeLauncher::sendEvent("quest", "boss_clear", "name", 0);
    NativeLauncher::setVisibleBanner(true);
    NativeLauncher::showInterstitial();
    EXPECT_FALSE(NativeLauncher::canRewardMovie());
    EXPECT_FALSE(NativeLauncher::showRewardMovie([](bool) {}));
}

TEST_F(NativeLauncherTest, RegisteredMethodsReceiveTheirArguments) {
    PlatformBridge::registerMethod("Utility", "getVersionNo", "()Ljava/lang/String;",
                                   [](const auto&) { return PlatformBridge::Value::of(std::string("1.2.3")); });
    std::vector<std::string> event;
    PlatformBridge::registerMethod("Analytics", "sendEvent",
                                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                   [&](const std::vector<PlatformBridge::Value>& args) {
                                       // Texts and the number are gathered as strings, so one
                                       // comparison checks both values and order.
                                       for (size_t i = 0; i < 3; ++i) event.push_back(args.at(i).text);
                                       event.push_back(std::to_string(args.at(3).number));
                                       return PlatformBridge::Value::none();
                                   });
    EXPECT_EQ(NativeLauncher::getVersionNo(), "1.2.3");
    // The null text must arrive as an empty string.
    NativeLauncher::sendEvent("gacha", "1_gacha", nullptr, 0);
    EXPECT_EQ(event, (std::vector<std::string>{"gacha", "1_gacha", "", "0"}));
}

TEST_F(NativeLauncherTest, NoVideoReadyDoesNotCallShow) {
    int shows = 0;
    registerAds(false, &shows);
    EXPECT_FALSE(NativeLauncher::canRewardMovie());
    // Readiness is asked first, so showMaio is not reached although it would return true.
    EXPECT_FALSE(NativeLauncher::showRewardMovie([](bool) {}));
    EXPECT_EQ(shows, 0);
}

TEST_F(NativeLauncherTest, RewardResultRunsOnTheMainThreadOnceAndOnlyForTheNewestCaller) {
    int shows = 0;
    registerAds(true, &shows);
    std::vector<std::string> heard;
    EXPECT_TRUE(NativeLauncher::showRewardMovie([&](bool r) { heard.push_back(r ? "old:true" : "old:false"); }));
    // Both videos are shown, but this callback replaces the first, which is then never called.
    EXPECT_TRUE(NativeLauncher::showRewardMovie([&](bool r) { heard.push_back(r ? "new:true" : "new:false"); }));
    EXPECT_EQ(shows, 2);

    NativeLauncher::callbackRewardMovie(false);
    EXPECT_TRUE(heard.empty()) << "must wait for the main thread";
    // The first result has already used up the callback, so this second one reaches nobody:
    // "new:false" is heard and "new:true" is not.
    NativeLauncher::callbackRewardMovie(true);
    engine::MainThreadQueue::drain();
    EXPECT_EQ(heard, (std::vector<std::string>{"new:false"}));
}

}  // namespace
