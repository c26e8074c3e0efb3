// The battle screen's buttons, the log bar and the coin pops, driven through their public
// operations and injected touches on the headless backend.
#include <gtest/gtest.h>

#include <string>

#include "CoinsFixture.h"
#include "Common/AudioManager.h"
#include "Common/PopupManager.h"
#include "Common/Random.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/CountdownText.h"
#include "Csb/SceneBattle/PartsBossButton.h"
#include "Csb/SceneBattle/PartsCoinAnimation.h"
#include "Csb/SceneBattle/PartsFastFowardButton.h"
#include "Csb/SceneBattle/PartsLogBar.h"
#include "Csb/SceneBattle/PartsMissionButton.h"
#include "Csb/SceneBattle/PartsRewardButton.h"
#include "Csb/SceneBattle/PartsStageButton.h"
#include "Csb/SceneBattle/RewardMovieRule.h"
#include "Csb/SceneMission/SceneMission.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Platform/DesktopPlatform.h"
#include "Work/WorkMission.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/UiDriver.h"

namespace {

// Time allowed for a popup to open before it is read or tapped.
constexpr float kPopupOpenSeconds = 0.5f;

// Lets a null node through without touching the parent, so the caller's own ASSERT_NE reports a
// failed creation. The concrete type is kept for the caller.
template <typename T>
T* enter(T* node, engine::Node* parent) {
    if (node) parent->addChild(node);
    return node;
}

std::string commonString(int id) {
    const char* text = MDataTableCommonManager::getInstance()->getCommonString(id);
    // A missing text becomes an empty string, because building a std::string from a null pointer
    // is undefined.
    return text ? text : "";
}

std::string topPopupText() {
    auto* popup = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
    return popup && popup->getTextLabel() ? popup->getTextLabel()->getString() : "<none>";
}

// ---- Reward button ------------------------------------------------------------------------

TEST(RewardMovieRuleTest, DrawsTheFirstRowWhoseRunningWeightExceedsTheRoll) {
    struct Case {
        uint32_t random;
        int diamonds;
    };
    // The roll is the random number mod 100, and the running weights are 20, 40, 60, 75, 85, 95
    // and 100. A roll of 19 is below 20 and draws 10, while 20 isn't and goes on to the next row.
    // 100 wraps to roll 0, and 4294967295 to roll 95, the first of the 500-diamond row.
    const Case cases[] = {{0, 10},   {19, 10},  {20, 20},  {39, 20},  {40, 50},  {59, 50},  {60, 100},
                          {74, 100}, {75, 200}, {84, 200}, {85, 300}, {94, 300}, {95, 500}, {99, 500},
                          {100, 10}, {4294967295u, 500}};
    for (const Case& c : cases) EXPECT_EQ(RewardMovieRule::drawDiamonds(c.random), c.diamonds) << c.random;
}

class RewardButtonTest : public CoinsFixture {
protected:
    void SetUp() override {
        CoinsFixture::SetUp();
        DesktopPlatform::install();
        Random::setArc4Source([] { return 57u; });  // 57 mod 100 falls in the 50-diamond row
        // The listener captures this fixture and sits in the Director's dispatcher, so TearDown
        // must remove it before the fixture goes.
        reloads_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            PartsRewardButton::kEventReload, [this](engine::EventCustom*) { ++reloadCount_; });
        // Read from the common parameters, so the tests follow the table's cool-down and not a
        // copy of it.
        interval_ = static_cast<int>(MDataTableCommonManager::getInstance()->getCommonParam(
            MDataTableCommonManager::kParamRewardMovieInterval));
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(reloads_);
        // The random source is shared by the whole program. It is taken out here so that the fixed
        // 57 doesn't reach other tests.
        Random::setArc4Source(nullptr);
        CoinsFixture::TearDown();
    }
    // Zero is the default and stands for a video that was never watched.
    static int watchedAt() { return UserDefaultCipher::getIntValue(SettingsKeys::kRewardMovieWatchedAt, 0); }
    static int diamonds() { return IDataTableUserManager::getInstance()->getDiamond(); }

    // Taps the button and the offer's confirmation.
    void acceptOffer(PartsRewardButton* button) {
        // An ASSERT in this helper ends only the helper and not the test that called it, so the
        // caller's own checks still run after a failure here.
        ASSERT_TRUE(UiDriver::tapNode(button->button));
        seconds(kPopupOpenSeconds);
        auto* offer = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getName(), PartsRewardButton::kOfferPopupName);
        EXPECT_EQ(offer->getTextLabel()->getString(), commonString(PartsRewardButton::kOfferStringId));
        ASSERT_NE(offer->getNegativeButton(), nullptr) << "the offer can be declined";
        ASSERT_TRUE(UiDriver::tapNode(offer->getButton()));
        seconds(kPopupOpenSeconds);
    }

    engine::EventListenerCustom* reloads_ = nullptr;
    int reloadCount_ = 0;
    int interval_ = 0;
};

TEST_F(RewardButtonTest, WaitsOutTheCoolDownStoredUnderTheScrambledKey) {
    // The stored time lies 100 seconds back. With a shorter interval the button would be ready at
    // once and there would be no countdown to check.
    ASSERT_GT(interval_, 100);
    UserDefaultCipher::setIntValue(SettingsKeys::kRewardMovieWatchedAt, static_cast<int>(kStartTime - 100));
    auto* button = enter(PartsRewardButton::createNode(), scene());
    ASSERT_NE(button, nullptr);
    frames(1);
    EXPECT_FALSE(button->isReady);
    EXPECT_FALSE(button->button->isEnabled());
    EXPECT_NE(button->button->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(button->label->isVisible());
    EXPECT_EQ(button->label->getString(), CountdownText::format(interval_ - 100));

    // One second before the end: interval - 1 seconds have passed since the stored time. The next
    // step makes it the whole interval, and the button must be ready at that very second. With an
    // interval of 300 the label starts at 200, and the button opens at kStartTime + 200.
    advanceClockTo(kStartTime + interval_ - 101);
    EXPECT_FALSE(button->isReady);
    advanceClockTo(kStartTime + interval_ - 100);
    EXPECT_TRUE(button->isReady);
    EXPECT_TRUE(button->button->isEnabled());
    EXPECT_EQ(button->button->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_FALSE(button->label->isVisible());
}

TEST_F(RewardButtonTest, AWatchedDesktopVideoPaysDiamondsAndStartsTheCoolDown) {
    auto* audio = AudioManager::getInstance();
    // Two different rates, neither of them full, so that putting back the old volumes can be told
    // from resetting both to 1 or mixing them up.
    audio->setVolumeRateSe(0.6f);
    audio->setVolumeRateBgm(0.8f);
    auto* button = enter(PartsRewardButton::createNode(), scene());
    ASSERT_NE(button, nullptr);
    frames(1);
    ASSERT_TRUE(button->isReady) << "never watched: ready";
    const int before = diamonds();

    acceptOffer(button);
    EXPECT_TRUE(DesktopPlatform::isRewardVideoPlaying());
    EXPECT_FLOAT_EQ(audio->volumeRateSe, 0.0f);
    EXPECT_FLOAT_EQ(audio->volumeRateBgm, 0.0f);
    // Starting the video pays nothing yet; the diamonds come with its end.
    EXPECT_EQ(diamonds(), before);

    // The clock is moved by the length of the video before the frames run, so the watch time
    // expected below is that of the video's end and not that of the tap.
    now_ += static_cast<int64_t>(DesktopPlatform::kRewardVideoSeconds);
    seconds(DesktopPlatform::kRewardVideoSeconds + 0.5);
    EXPECT_EQ(diamonds(), before + 50);
    // The balance is checked in the user table as well as in the database, so a reward held only
    // in memory would fail here.
    EXPECT_EQ(queryInt("SELECT diamond FROM i_user", CoreDatabase::IDATA), before + 50);
    EXPECT_FLOAT_EQ(audio->volumeRateSe, 0.6f);
    EXPECT_FLOAT_EQ(audio->volumeRateBgm, 0.8f);
    EXPECT_EQ(reloadCount_, 1);
    char paid[128];
    // The common string serves as the printf format and takes the amount as an int. The temporary
    // string lives until the end of this statement, so its c_str() stays valid for the call.
    snprintf(paid, sizeof paid, commonString(PartsRewardButton::kRewardStringId).c_str(), 50);
    EXPECT_EQ(topPopupText(), paid);

    EXPECT_EQ(watchedAt(), static_cast<int>(now_));
    // Read past the cipher under the same key, to see what is really stored.
    const std::string raw = engine::UserDefault::getInstance()->getStringForKey(SettingsKeys::kRewardMovieWatchedAt, "");
    EXPECT_NE(raw, std::to_string(now_)) << "kept scrambled";
    EXPECT_FALSE(button->isReady);
    EXPECT_FALSE(button->button->isEnabled());
}

TEST_F(RewardButtonTest, WithoutAVideoNothingIsMutedOrPaid) {
    // Drops the handlers that SetUp installed, so no video can be started. The offer still opens,
    // and the refusal comes only after it is confirmed.
    engine::PlatformBridge::unregisterAll();
    auto* button = enter(PartsRewardButton::createNode(), scene());
    ASSERT_NE(button, nullptr);
    frames(1);
    const int before = diamonds();
    acceptOffer(button);
    EXPECT_EQ(topPopupText(), commonString(PartsRewardButton::kNoVideoStringId));
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->volumeRateSe, 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->volumeRateBgm, 1.0f);
    EXPECT_EQ(diamonds(), before);
    // The cool-down must not start either, or the player would wait for a video that never played.
    EXPECT_EQ(watchedAt(), 0);
}

TEST_F(RewardButtonTest, AFailedDiamondWriteLeavesTheRewardForTheNextVideo) {
    auto* button = enter(PartsRewardButton::createNode(), scene());
    ASSERT_NE(button, nullptr);
    frames(1);
    const int before = diamonds();
    acceptOffer(button);
    // Armed only once the offer is accepted and the video runs, so the failure meets the write of
    // the reward. It is switched off again before the results are read.
    CoreDatabase::getInstance()->setFailingWrite(1);
    seconds(DesktopPlatform::kRewardVideoSeconds + 0.5);
    CoreDatabase::getInstance()->setFailingWrite(0);

    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(topPopupText(), commonString(PartsRewardButton::kSaveFailedStringId));
    EXPECT_EQ(reloadCount_, 0);
    EXPECT_EQ(watchedAt(), 0) << "no cool-down without a reward";
    EXPECT_TRUE(button->isReady);
    // The sound has to come back on the failing path too, as the video is over in either case.
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->volumeRateSe, 1.0f);
}

TEST_F(RewardButtonTest, AVideoThatEndsAfterTheButtonIsGoneStillPays) {
    auto* button = enter(PartsRewardButton::createNode(), scene());
    ASSERT_NE(button, nullptr);
    frames(1);
    const int before = diamonds();
    acceptOffer(button);
    // The button leaves the scene while the video plays, so paying and storing the watch time
    // can't depend on it still being there. The pointer isn't used after this line.
    button->removeFromParent();
    seconds(DesktopPlatform::kRewardVideoSeconds + 0.5);
    EXPECT_EQ(diamonds(), before + 50);
    // The clock wasn't moved by hand in this test, so the stored time is compared with now_ as it
    // stands.
    EXPECT_EQ(watchedAt(), static_cast<int>(now_));
}

// ---- Boss, stage and mission buttons ------------------------------------------------------

class BattleButtonTest : public CoinsFixture {};

TEST_F(BattleButtonTest, TheBossButtonOpensAtTheFloorCount) {
    auto* boss = enter(PartsBossButton::createNode(), scene());
    ASSERT_NE(boss, nullptr);
    frames(1);
    int taps = 0;
    boss->setCallback([&taps] { ++taps; });

    struct Case {
        int floor, floorCount;
        bool requested;
        bool enabled;
        int animation;
    };
    // The button opens once floor >= floorCount, so 4 of 3 counts as well as 3 of 3. A request
    // made below the count, as in 2 of 3, changes neither the button nor its animation.
    const Case cases[] = {
        {0, 3, false, false, PartsBossButton::kNoAnimation},
        {2, 3, true, false, PartsBossButton::kNoAnimation},
        {3, 3, false, true, PartsBossButton::kAnimationIdle},
        {4, 3, true, true, PartsBossButton::kAnimationRequested},
        {3, 3, false, true, PartsBossButton::kAnimationIdle},  // restarted, not kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floor << "/" << c.floorCount << " requested " << c.requested);
        // Only the disabled rows are given a stopped animation. In the enabled rows the change
        // from idle to requested and back has to come from showProgress() itself.
        if (!c.enabled) boss->stopAnimation();
        boss->showProgress(c.floor, c.floorCount, c.requested);
        EXPECT_EQ(boss->getEnable(), c.enabled);
        EXPECT_EQ(boss->getAnimation(), c.animation);
        const int before = taps;
        // The result of the tap is not asserted, since a disabled button need not take it. The
        // counter tells whether the callback ran.
        UiDriver::tapNode(boss->button);
        EXPECT_EQ(taps, before + (c.enabled ? 1 : 0));
    }
    EXPECT_TRUE(boss->getChildByName("btn_boss_1")->isVisible());
    EXPECT_TRUE(boss->getChildByName("btn_boss_1_0")->isVisible());

    // Another animation waits until the running one is stopped.
    boss->startAnimation(1);
    EXPECT_EQ(boss->getAnimation(), PartsBossButton::kAnimationIdle);
    boss->stopAnimation();
    boss->startAnimation(1);
    EXPECT_EQ(boss->getAnimation(), 1);
}

TEST_F(BattleButtonTest, TheStageFrameWidensWithTheName) {
    struct Case {
        int textWidth, frameWidth;
    };
    // Text narrower than 283 keeps the frame at 283, and from 283 on the frame is the text plus
    // 60. It therefore jumps from 283 to 343 when the text grows by a single unit.
    const Case cases[] = {{0, 283}, {282, 283}, {283, 343}, {500, 560}};
    for (const Case& c : cases) EXPECT_EQ(PartsStageButton::frameWidthFor(c.textWidth), c.frameWidth) << c.textWidth;

    auto* stage = enter(PartsStageButton::createNode(), scene());
    ASSERT_NE(stage, nullptr);
    frames(1);
    stage->setStageName("Meadow");
    EXPECT_EQ(stage->getStageLabel()->getString(), "Meadow");
    EXPECT_FLOAT_EQ(stage->button->getContentSize().width, 283.0f);
    stage->setStageName(std::string(80, 'W'));
    // The label may be scaled, so the width that counts is its content width times its scale.
    const float text = stage->getStageLabel()->getContentSize().width * stage->getStageLabel()->getScaleX();
    ASSERT_GT(text, 283.0f);
    // The text width is cut to a whole number before the 60 is added: 1234.7 would give 1294, not
    // 1294.7.
    EXPECT_FLOAT_EQ(stage->button->getContentSize().width, static_cast<float>(static_cast<int>(text) + 60));
}

TEST_F(BattleButtonTest, TheStageButtonOpensTheQuestSelectionOnlyAfterTheTutorial) {
    int opened = 0;
    // The opener is static, so it outlasts this button, and it refers to a local counter. It must
    // be cleared before the test returns.
    PartsStageButton::setQuestSelectOpener([&opened] { ++opened; });
    auto* stage = enter(PartsStageButton::createNode(), scene());
    ASSERT_NE(stage, nullptr);
    frames(1);
    // The button takes the tap even during the tutorial; it only opens nothing.
    ASSERT_TRUE(UiDriver::tapNode(stage->button));
    EXPECT_EQ(opened, 0);
    // Written as the integer 1, read as a flag.
    engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kTutorialDone, 1);
    ASSERT_TRUE(UiDriver::tapNode(stage->button));
    EXPECT_EQ(opened, 1);
    PartsStageButton::setQuestSelectOpener(nullptr);
}

TEST_F(BattleButtonTest, TheMissionNewMarkFollowsClaimableStepsAndATapOpensTheList) {
    // Every normal step claimed but one, whose counter is still short of its target.
    const auto steps = WorkMission::getMissionDetails(MDataTableMissionManager::TYPE_NORMAL);
    ASSERT_FALSE(steps.empty());
    const MData::MissionDetail& open = steps.front();
    // With a target of zero, a counter of 0 would already be claimable and the mark could not
    // start hidden.
    ASSERT_GT(open.target_count, 0);
    // The other steps are marked as claimed, so only the open one can raise the mark.
    for (const MData::MissionDetail& step : steps)
        if (step.id != open.id) execUser("INSERT INTO i_mission (m_mission_detail_id) VALUES (" + std::to_string(step.id) + ")");
    execUser("UPDATE i_record SET count = 0 WHERE m_mission_id = " + std::to_string(open.m_mission_id));

    auto* mission = enter(PartsMissionButton::createNode(), scene());
    ASSERT_NE(mission, nullptr);
    frames(1);
    EXPECT_FALSE(mission->getNewMark()->isVisible());

    // Exactly the target, not one more: reaching it has to be enough.
    execUser("UPDATE i_record SET count = " + std::to_string(open.target_count) +
             " WHERE m_mission_id = " + std::to_string(open.m_mission_id));
    seconds(0.5);
    EXPECT_FALSE(mission->getNewMark()->isVisible()) << "checked once a second";
    // Together with the half second before, 1.1 seconds have passed since the change, so a check
    // made once a second must have come round.
    seconds(0.6);
    EXPECT_TRUE(mission->getNewMark()->isVisible());

    ASSERT_TRUE(UiDriver::tapNode(mission->button));
    EXPECT_NE(dynamic_cast<SceneMission*>(PopupManager::getInstance()->top()), nullptr);
}

// ---- Speed button, log bar, coin pops -----------------------------------------------------

TEST(FastFowardRuleTest, StepsOneToFiveAndRoundAgain) {
    struct Case {
        float current, next;
    };
    // The next speed is the whole part plus one, so 2.5 goes to 3 and 0.5 to 1. A result outside 1
    // to 5 becomes 1, which covers the step up from 5 as well as stray values such as 7 and -2.
    const Case cases[] = {{1.0f, 2.0f}, {2.0f, 3.0f}, {4.0f, 5.0f}, {5.0f, 1.0f}, {2.5f, 3.0f},
                          {0.5f, 1.0f}, {0.0f, 1.0f}, {7.0f, 1.0f}, {-2.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PartsFastFowardButton::nextSpeed(c.current), c.next) << c.current;
}

TEST_F(BattleButtonTest, TheSpeedButtonHidesOnEnteringAndSetsTheTimeScale) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    auto* speed = enter(PartsFastFowardButton::createNode(), scene());
    ASSERT_NE(speed, nullptr);
    frames(1);
    EXPECT_FALSE(speed->isVisible());
    EXPECT_EQ(speed->getButton()->getTitleText(), "x1.0");

    // The button hid itself on entering, so it has to be shown before it can be tapped.
    speed->setVisible(true);
    // Five taps make one full round, ending at the speed the button started with.
    const char* shown[] = {"x2.0", "x3.0", "x4.0", "x5.0", "x1.0"};
    for (const char* text : shown) {
        ASSERT_TRUE(UiDriver::tapNode(speed->getButton()));
        EXPECT_EQ(speed->getButton()->getTitleText(), text);
    }
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 1.0f);
    ASSERT_TRUE(UiDriver::tapNode(speed->getButton()));
    // The scale is compared once after the wrap and once after a plain step, so a title that
    // changes without the scheduler following would be caught.
    EXPECT_FLOAT_EQ(scheduler->getTimeScale(), 2.0f);
}

TEST_F(BattleButtonTest, TheLogBarStaysTwoSecondsAfterTheLastText) {
    auto* bar = enter(PartsLogBar::createNode(), scene());
    ASSERT_NE(bar, nullptr);
    frames(1);
    EXPECT_FALSE(bar->isVisible());

    bar->setText("one", false);
    seconds(0.5);
    bar->setText("two", true);
    seconds(0.5);
    bar->setText("three", false);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getLabel()->getString(), "three");
    // The texts came at 0, 0.5 and 1.0 seconds, so this is 2.9. The first text alone would have
    // ended at 2.0 and the second at 2.5, so only a count restarted by the third keeps the bar up.
    // At 3.1 it must be gone.
    seconds(1.9);
    EXPECT_TRUE(bar->isVisible()) << "2 s counted from the last text, not the first";
    seconds(0.2);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(BattleButtonTest, ACoinPopPlaysOnceAndFreesItself) {
    auto* coins = enter(PartsCoinAnimation::createNode(), scene());
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(coins->getCoin(), nullptr);
    frames(1);
    auto visiblePops = [coins] {
        int n = 0;
        for (int i = 0; i < PartsCoinAnimation::kPopCount; ++i) n += coins->getPop(i)->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visiblePops(), 0);
    EXPECT_TRUE(coins->isAvailable);

    // A fixed seed makes the random choices of the pop the same on each run.
    Random::seed48(7);
    coins->show();
    EXPECT_FALSE(coins->isAvailable);
    EXPECT_EQ(visiblePops(), 1);
    ASSERT_NE(coins->getCoin()->getParent(), nullptr);
    // While a pop plays, the coin hangs below a node of this name in the pop's layout.
    EXPECT_EQ(coins->getCoin()->getParent()->getName(), "Node");
    coins->show();  // a second play puts the first pop away
    EXPECT_EQ(visiblePops(), 1);

    seconds(1.0);
    EXPECT_TRUE(coins->isAvailable);
    EXPECT_EQ(visiblePops(), 0);
    // The coin leaves the tree when the pop ends but is still reached through getCoin(), so it
    // must stay alive without a parent.
    EXPECT_EQ(coins->getCoin()->getParent(), nullptr);
}

TEST_F(BattleButtonTest, ALeavingEnemysIdleCoinsWaitForTheNextEnemyWhereTheLayoutPutsThem) {
    // Stands in for an enemy, whose figure's offset moves the coins it holds.
    auto* enemy = enter(engine::Node::create(), scene());
    PartsCoinAnimation* idle = PartsCoinAnimation::createNode();
    PartsCoinAnimation* popping = PartsCoinAnimation::createNode();
    ASSERT_TRUE(idle && popping);
    // Noted before the coins are moved, to compare with once they are handed out again.
    const engine::Vec2 laidOut = idle->getPosition();
    enemy->addChild(idle);
    enemy->addChild(popping);
    idle->setPosition(laidOut.x + 30.0f, laidOut.y + 40.0f);
    popping->show();
    // Both leave the enemy, but only the coins with no pop under way go to the waiting ones. The
    // popping ones must not be handed out in the middle of their timeline.
    idle->leave();
    popping->leave();
    EXPECT_EQ(enemy->getChildrenCount(), 0u);

    PartsCoinAnimation* next = PartsCoinAnimation::createNode();
    EXPECT_EQ(next, idle) << "the coins whose pop ended wait";
    // The offset of (30, 40) set under the old enemy has to be undone, or it would add up as the
    // coins pass from enemy to enemy.
    EXPECT_FLOAT_EQ(next->getPosition().x, laidOut.x);
    EXPECT_FLOAT_EQ(next->getPosition().y, laidOut.y);
    // The waiting coins were used up by the call before, so this one has to build a new node.
    PartsCoinAnimation* fresh = PartsCoinAnimation::createNode();
    EXPECT_NE(fresh, popping) << "a pop under way ends with its enemy";
    EXPECT_NE(fresh, idle);
    enter(next, enemy);
    next->show();
    EXPECT_FALSE(next->isAvailable);
    seconds(1.0);
    EXPECT_TRUE(next->isAvailable) << "its timeline plays again for the next enemy";
    // The waiting coins are shared through static functions and outlast the test, so they are
    // emptied here for the tests that follow.
    PartsCoinAnimation::removeAllWaiting();
}

}  // namespace
