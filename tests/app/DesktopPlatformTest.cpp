/*
 * Exercises the desktop platform through the launcher calls the game itself uses. Each test
 * installs the platform on an emptied bridge, and the headless backend supplies the passing time
 * that the reward video waits for.
 */
#include <gtest/gtest.h>

#include "Common/NativeLauncher.h"
#include "Platform/DesktopPlatform.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/Director.h"
#include "engine/platform/PlatformBridge.h"

namespace {

class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::PlatformBridge::unregisterAll();
        DesktopPlatform::install();
    }
    void TearDown() override {
        // The confirmation is static state, so one left behind would decide quits in later tests.
        DesktopPlatform::setQuitConfirmation(nullptr);
        engine::PlatformBridge::unregisterAll();
        engine::Director::getInstance()->reset();
    }
    engine::HeadlessBackend backend_;
};

TEST_F(DesktopPlatformTest, RewardVideoIsWatchedByWaiting) {
    int results = 0;
    bool watched = false;
    ASSERT_TRUE(NativeLauncher::canRewardMovie());
    // The callback holds references to the locals above and is expected to run inside runSeconds
    // below, while they still exist.
    ASSERT_TRUE(NativeLauncher::showRewardMovie([&](bool r) {
        ++results;
        watched = r;
    }));
    // While one plays no second one is offered.
    EXPECT_FALSE(NativeLauncher::canRewardMovie());

    // Stops half a second short, then the next run passes the end by half a second.
    backend_.runSeconds(DesktopPlatform::kRewardVideoSeconds - 0.5);
    EXPECT_EQ(results, 0);
    backend_.runSeconds(1.0);
    // A count and not just a flag, so a second call would be noticed.
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(watched);
    EXPECT_TRUE(NativeLauncher::canRewardMovie());
}

TEST_F(DesktopPlatformTest, QuitEndsTheLoopOnlyWhenConfirmed) {
    EXPECT_FALSE(NativeLauncher::getVersionNo().empty());
    DesktopPlatform::setQuitConfirmation([] { return false; });
    NativeLauncher::finishDialog();
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    // With no confirmation set, quitting goes ahead without asking.
    DesktopPlatform::setQuitConfirmation(nullptr);
    NativeLauncher::finishDialog();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

}  // namespace
