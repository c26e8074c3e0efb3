// The fever rules and the fever button's cycle, waiting → ready → active → waiting, frame by
// frame with a wall clock the test moves.
#include <gtest/gtest.h>

#include "CoinsFixture.h"
#include "Csb/SceneBattle/CountdownText.h"
#include "Csb/SceneBattle/FeverState.h"
#include "Csb/SceneBattle/PartsFeverButton.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/UiDriver.h"

namespace {

// Bonuses are fractions of the base: a wait bonus shortens, 1800 * (1 - 0.25) = 1350, and a
// duration bonus lengthens, 30 * (1 + 0.5) = 45.
TEST(FeverStateTest, WaitAndDurationFollowTheBonuses) {
    EXPECT_DOUBLE_EQ(FeverState::waitSeconds(1800.0f, 0.0f), 1800.0);
    EXPECT_DOUBLE_EQ(FeverState::waitSeconds(1800.0f, 0.25f), 1350.0);
    EXPECT_DOUBLE_EQ(FeverState::durationSeconds(30.0f, 0.0f), 30.0);
    EXPECT_DOUBLE_EQ(FeverState::durationSeconds(30.0f, 0.5f), 45.0);

    // The arguments are the present time, the last fever's start and the wait. A wait of 1000.5 is
    // still running after 1000 seconds, although the seconds left already read 0, and is over
    // after 1001.
    EXPECT_FALSE(FeverState::isWaitOver(1000, 0, 1000.5));
    EXPECT_TRUE(FeverState::isWaitOver(1001, 0, 1000.5));
    // The time left is counted against the wait cut to whole seconds.
    EXPECT_EQ(FeverState::waitSecondsLeft(1000, 0, 1000.5), 0);
    EXPECT_EQ(FeverState::waitSecondsLeft(100, 0, 1350.0), 1250);
    // A fever ends at the exact second its duration has passed: 129 - 100 = 29 is still inside 30,
    // 130 - 100 is not.
    EXPECT_FALSE(FeverState::isFeverOver(129, 100, 30.0));
    EXPECT_TRUE(FeverState::isFeverOver(130, 100, 30.0));
    EXPECT_EQ(FeverState::feverSecondsLeft(110, 100, 45.0), 35);
}

TEST(FeverStateTest, FeverMultipliesCoinsAndDamage) {
    EXPECT_EQ(FeverState::coinsPerHit(7, false, 2.5f), 7);
    // 7 * 2.5 = 17.5 coins; the fraction is dropped, not rounded.
    EXPECT_EQ(FeverState::coinsPerHit(7, true, 2.5f), 17);
    EXPECT_EQ(FeverState::coinsPerHit(0, true, 2.0f), 0);
    EXPECT_FLOAT_EQ(FeverState::damageRate(false), 1.0f);
    EXPECT_FLOAT_EQ(FeverState::damageRate(true), 5.0f);
}

TEST(CountdownTextTest, SecondsUnderAMinuteElseMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The form changes between 60 and 59 seconds, and minutes are not carried into hours.
    const Case cases[] = {{3600, "60:00"}, {3599, "59:59"}, {61, "1:01"}, {60, "1:00"}, {59, "59 s"}, {0, "0 s"}};
    for (const Case& c : cases) EXPECT_EQ(CountdownText::format(c.seconds, "%d s", "%d:%02d"), c.text) << c.seconds;
}

class FeverButtonTest : public CoinsFixture {
protected:
    // The callbacks are set before the button joins the scene, and one frame runs so that its
    // state and label can be checked on return. Gives null when no node is made, so callers assert
    // first.
    PartsFeverButton* enterButton() {
        PartsFeverButton* b = PartsFeverButton::createNode();
        if (!b) return nullptr;
        b->startCallback = [this] { ++starts_; };
        b->endCallback = [this] { ++ends_; };
        scene()->addChild(b);
        frames(1);
        return b;
    }
    static std::string labelOf(PartsFeverButton* b) {
        return b->label && b->label->isVisible() ? b->label->getString() : "<hidden>";
    }
    // Reads the user database itself, so a start kept in the button's field alone would not pass.
    static int storedFeverTime() {
        return queryInt("SELECT last_fever_time FROM i_user", CoreDatabase::IDATA);
    }
    static float param(int id) { return MDataTableCommonManager::getInstance()->getCommonParam(id); }

    // Shared by the buttons a test makes one after another: after a restart, starts_ still holds
    // the first button's press.
    int starts_ = 0;
    int ends_ = 0;
};

TEST_F(FeverButtonTest, ACycleFromReadyThroughFeverBackToWaitingSurvivesARestart) {
    const int wait = static_cast<int>(param(MDataTableCommonManager::kParamFeverCooldown));
    const int duration = static_cast<int>(param(MDataTableCommonManager::kParamFeverDuration));
    ASSERT_GT(wait, 60);
    // At least two seconds, so that duration - 1 is after the start and still inside the fever.
    ASSERT_GT(duration, 1);

    // Never had a fever: ready at once.
    PartsFeverButton* button = enterButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->button, nullptr);
    EXPECT_TRUE(button->isReady);
    EXPECT_TRUE(button->button->isEnabled());
    EXPECT_EQ(labelOf(button), "<hidden>");

    ASSERT_TRUE(UiDriver::tapNode(button->button));
    EXPECT_EQ(starts_, 1);
    EXPECT_TRUE(button->isActive);
    EXPECT_FALSE(button->isReady);
    EXPECT_EQ(button->startTime, kStartTime);
    EXPECT_EQ(storedFeverTime(), kStartTime);

    // In fever the button is not ready: another press does nothing.
    button->startFever();
    // startFever was called directly, without a tap, so the refusal comes from the method itself
    // and not from a disabled button.
    EXPECT_EQ(starts_, 1);

    advanceClockTo(kStartTime + duration - 1);
    EXPECT_TRUE(button->isActive);
    EXPECT_EQ(labelOf(button), "1 s");
    EXPECT_EQ(ends_, 0);

    advanceClockTo(kStartTime + duration);
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(button->isActive);
    // The field falls back to 0, but the stored start must stay: the restarted button below counts
    // its wait from it.
    EXPECT_EQ(button->startTime, 0);
    EXPECT_FALSE(button->isReady);
    EXPECT_FALSE(button->button->isEnabled());
    // The wait runs from the fever's start, not its end: with a wait of 1800 and a fever of 30,
    // 1770 seconds are left and the label reads "29:30".
    EXPECT_EQ(labelOf(button), CountdownText::format(wait - duration, "%d s", "%d:%02d"));

    // A restart: the managers load the stored start; a new button waits from it.
    button->removeFromParent();
    deleteManagers();
    now_ = kStartTime + wait - 1;
    PartsFeverButton* again = enterButton();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isReady);
    EXPECT_FALSE(again->isActive) << "a fever is never resumed";
    EXPECT_EQ(labelOf(again), "1 s");
    again->startFever();
    EXPECT_EQ(starts_, 1) << "pressing while not ready does nothing";

    advanceClockTo(kStartTime + wait);
    EXPECT_TRUE(again->isReady);
    EXPECT_TRUE(again->button->isEnabled());
    EXPECT_EQ(labelOf(again), "<hidden>");
}

TEST_F(FeverButtonTest, AnHourOfWaitingShowsMinutesUntilTheLastMinute) {
    // Both rows are written before the button exists, so it enters with a wait of 3600 seconds
    // that has just begun.
    execMaster("UPDATE m_common_param SET value = 3600 WHERE id = 14");
    execUser("UPDATE i_user SET last_fever_time = " + std::to_string(kStartTime));
    PartsFeverButton* button = enterButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(labelOf(button), "60:00");
    // 3600 - 3540 leaves 60, the last value shown in minutes.
    advanceClockTo(kStartTime + 3540);
    EXPECT_EQ(labelOf(button), "1:00");
    advanceClockTo(kStartTime + 3541);
    EXPECT_EQ(labelOf(button), "59 s");
}

TEST_F(FeverButtonTest, TheGameSpeedDuringFeverIsCommonParameter16) {
    EXPECT_FLOAT_EQ(FeverState::timeScale(false), 1.0f);
    // Compared with the table's value, so retuning the parameter does not break the test.
    EXPECT_FLOAT_EQ(FeverState::timeScale(true), param(MDataTableCommonManager::kParamFastForwardSpeed));
}

}  // namespace
