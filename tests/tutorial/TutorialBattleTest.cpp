// The tutorial battle and its guided party screen, frame by frame on the headless backend over
// real data, and the script's rules as tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "App/BotTutorialPlan.h"
#include "Common/CommonText.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsTabFooter.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/PartsBossButton.h"
#include "Csb/SceneBattle/PartsFeverButton.h"
#include "Csb/SceneBattle/PartsStageButton.h"
#include "Csb/SceneBattle/PartsTapHere.h"
#include "Csb/SceneBattle/PartsTutorialCircle.h"
#include "Csb/SceneBattle/SceneTutorialBattle.h"
#include "Csb/SceneBattle/TutorialScript.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/SceneStrengthen.h"
#include "Csb/SceneStrengthen/SceneTutorialStrengthen.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "SceneManager.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// The position in the array is the step: step 0 shows message 114 and step 14 message 140. Step 4
// has the entry 0, meaning no message, as there the player is led by a circle on the tab.
TEST(TutorialScriptRules, MessagesBossGateAndAuto) {
    const int messages[] = {114, 115, 126, 116, 0, 117, 118, 119, 120, 121, 122, 123, 124, 125, 140};
    for (int step = 0; step < TutorialScript::kStepCount; ++step)
        EXPECT_EQ(TutorialScript::messageStringId(step), messages[step]) << step;
    // A step just outside the script, on either side, gives 0 and so no message.
    EXPECT_EQ(TutorialScript::messageStringId(15), 0);
    EXPECT_EQ(TutorialScript::messageStringId(-1), 0);

    struct Gate {
        int floor, floorCount, step;
        bool open;
    };
    // Both conditions are needed. Floor 4 of 4 is closed at step 7 and open at step 8, while floor
    // 3 of 4 stays closed at step 8. A floor beyond the count, 9 of 4, counts as reached, and with
    // 0 of 0 it is the step that keeps the button shut.
    const Gate gates[] = {{4, 4, 7, false}, {4, 4, 8, true}, {3, 4, 8, false}, {9, 4, 15, true}, {0, 0, 0, false}};
    for (const Gate& g : gates)
        EXPECT_EQ(TutorialScript::isBossButtonOpen(g.floor, g.floorCount, g.step), g.open) << g.floor << " " << g.step;

    EXPECT_FALSE(TutorialScript::allowsAuto(0, true));
    // Step 11 still refuses auto even when it is switched on; at step 12 the second argument
    // decides.
    EXPECT_FALSE(TutorialScript::allowsAuto(11, true));
    EXPECT_TRUE(TutorialScript::allowsAuto(12, true));
    EXPECT_FALSE(TutorialScript::allowsAuto(12, false));
}

// Runs the tutorial battle on real user data for quest 1. A test picks its place in the script by
// storing a step, enters the scene with enter(), then steps frames and taps nodes. Counters and
// popups live in singletons that outlast a scene, so they are reset between tests.
class TutorialBattleTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // If this fails, gtest skips the test body but still runs TearDown(), where resetting the
        // stage that was not yet created does no harm.
        ASSERT_TRUE(WorkGacha::grantFirstCharacter());
        stage_ = std::make_unique<HeadlessStage>();
        auto* settings = engine::UserDefault::getInstance();
        settings->setBoolForKey(SettingsKeys::kReviewRequested, true);
        BattleManager::getInstance()->setQuestId(1);
        // The tap counter lives for the process.
        CountManager::getInstance()->resetTapStock();
    }
    void TearDown() override {
        PopupManager::getInstance()->clear();
        stage_.reset();
        GameDataFixture::TearDown();
    }

    // Has to be called before enter(), since the scene takes up the script at the stored step.
    static void storeStep(int step) { engine::UserDefault::getInstance()->setIntegerForKey(SettingsKeys::kTutorialStep, step); }
    // A missing value reads as step 0, the same as a first launch.
    static int storedStep() { return engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kTutorialStep, 0); }
    static bool tutorialDone() { return engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kTutorialDone, false); }
    // Marks all floors of quest 1 as cleared but leaves clear_status at 0, so the floor condition
    // of the boss button is met and only the script's step can hold it back. The old row is
    // deleted first to leave a single one for the quest.
    static void clearFloors() {
        const int count = MDataTableQuestManager::getInstance()->getQuest(1)->floor_count;
        execUser("DELETE FROM i_quest WHERE m_quest_id = 1");
        execUser("INSERT INTO i_quest (m_quest_id, floor_clear_count, clear_status) VALUES (1, " + std::to_string(count) +
                 ", 0)");
        // Dropped after the write, so that the battle does not go on with quest data loaded before
        // it.
        IDataQuestManager::deleteInstance();
    }

    SceneTutorialBattle* enter() {
        SceneManager::getInstance()->changeScene(SceneManager::SCENE_TUTORIAL_BATTLE);
        stage_->seconds(0.5);  // the first message's opening pop
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The battle node is the first child of the running scene. Any other scene, or one without
        // children, gives null, which the tests assert before going on.
        return scene && !scene->getChildren().empty() ? dynamic_cast<SceneTutorialBattle*>(scene->getChildren().front())
                                                      : nullptr;
    }
    // The limit counts frames, not seconds, and nothing sleeps, because the battle moves only when
    // frames run. The condition is called before each frame and once after the last; several tests
    // also tap the field inside it, so it may have side effects but must stop them when it holds.
    bool runUntil(const std::function<bool()>& done, long limit) {
        for (long i = 0; i < limit; ++i) {
            if (done()) return true;
            stage_->frames(1);
        }
        return done();
    }
    // Null both for an empty stack and when a popup of another kind is on top.
    static PartsPopup* message() { return dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top()); }
    // The placeholder makes a failed comparison print something readable and avoids reading a
    // label that is not there.
    static std::string messageText() {
        PartsPopup* popup = message();
        return popup && popup->getTextLabel() ? popup->getTextLabel()->getString() : "<none>";
    }
    // Taps the message's button and lets it close.
    void answer() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after answer() still run and report their own mismatch.
        ASSERT_NE(message(), nullptr);
        ASSERT_TRUE(UiDriver::tapNode(message()->getButton()));
        stage_->seconds(0.5);
    }
    // Looks at direct children only, as a circle is attached to the very node it points at.
    static PartsTutorialCircle* circleOn(engine::Node* node) {
        if (!node) return nullptr;
        for (engine::Node* child : node->getChildren())
            if (auto* circle = dynamic_cast<PartsTutorialCircle*>(child)) return circle;
        return nullptr;
    }
    static engine::Button* strengthenTab(SceneTutorialBattle* battle) {
        return battle->tabFooter->getTabButton(SceneTutorialBattle::kStrengthenTab)->button;
    }
    // True when the node and everything below it share the given state. A tree that is only partly
    // paused fails for both values, so allPaused(battle, false) means that not one checked node is
    // paused.
    static bool allPaused(engine::Node* node, bool paused) {
        if (node->isPaused() != paused) return false;
        // Popups are left out with all they contain: they have to stay alive to be answered while
        // the battle beneath them is frozen.
        for (engine::Node* child : node->getChildren())
            if (!dynamic_cast<PopupLayer*>(child) && !allPaused(child, paused)) return false;
        return true;
    }

    std::unique_ptr<HeadlessStage> stage_;
};

TEST_F(TutorialBattleTest, AFirstLaunchFreezesTheBattleUnderMessage114AndNothingElseTakesTouches) {
    SceneTutorialBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->step, 0);
    EXPECT_EQ(messageText(), CommonText::get(114));
    EXPECT_TRUE(allPaused(battle, true));
    // Five seconds without a change of state or a single enemy show that the battle stands still
    // and is not merely covered.
    const int state = battle->battleState;
    stage_->seconds(5);
    EXPECT_EQ(battle->battleState, state);
    EXPECT_TRUE(battle->enemies.empty());

    // The field, the tabs and the back key leave the message and the counters alone.
    UiDriver::tapNode(battle->tapArea);
    UiDriver::tapNode(strengthenTab(battle));
    SceneManager::getInstance()->onBackKey();
    stage_->seconds(0.5);
    EXPECT_EQ(CountManager::getInstance()->getTapStock(), 0);
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
    EXPECT_EQ(messageText(), CommonText::get(114));
    EXPECT_FALSE(strengthenTab(battle)->isEnabled());
    EXPECT_FALSE(battle->feverButton->button->isEnabled());
    EXPECT_FALSE(battle->stageButton->button->isEnabled());
    // The step moves on when the message is answered, not when it is shown, so a restart at this
    // point would show 114 again.
    EXPECT_EQ(storedStep(), 0);

    answer();
    EXPECT_EQ(battle->step, 1);
    EXPECT_EQ(storedStep(), 1);
    EXPECT_EQ(messageText(), CommonText::get(115));
}

// The limit is exclusive. Seven stocked taps leave the hint and the running battle as they are;
// the eighth removes the hint, pauses the battle and brings up the message.
TEST_F(TutorialBattleTest, TheEighthStockedTapRemovesTheHintFreezesTheBattleAndShowsMessage116) {
    storeStep(TutorialScript::kTapStep);
    SceneTutorialBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(message(), nullptr);
    auto* hint = dynamic_cast<PartsTapHere*>(battle->getChildByTag(SceneTutorialBattle::kTapHereTag));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getOpacity(), PartsTapHere::kOpacity);
    EXPECT_TRUE(allPaused(battle, false));

    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
    auto* counts = CountManager::getInstance();
    // Stops at exactly the limit, to check the last state in which the hint must remain. The
    // battle can leave its running state between taps, so that state is waited for again before
    // each one.
    while (counts->getTapStock() < TutorialScript::kTapsToStock) {
        ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
        UiDriver::tapNode(battle->tapArea);
        stage_->frames(3);
    }
    EXPECT_NE(battle->getChildByTag(SceneTutorialBattle::kTapHereTag), nullptr) << "seven taps keep the hint";
    EXPECT_EQ(message(), nullptr);
    // The inner lambda taps and returns false, and the || reaches it only while the stock is not
    // yet above the limit. Tapping therefore ends with the tap that passes it, and none lands on
    // the frozen battle.
    ASSERT_TRUE(runUntil([&] { return counts->getTapStock() > TutorialScript::kTapsToStock || ([&] {
        if (battle->battleState == SceneBattle::STATE_RUNNING) UiDriver::tapNode(battle->tapArea);
        return false;
    })(); }, 30 * 20));
    stage_->seconds(0.5);
    EXPECT_EQ(battle->getChildByTag(SceneTutorialBattle::kTapHereTag), nullptr);
    EXPECT_TRUE(allPaused(battle, true));
    EXPECT_EQ(messageText(), CommonText::get(116));
}

// The stock is kept outside the scene, so it can already hold eight taps when this step begins.
// The step must then pass on entry; waiting for one more tap would leave a hint for something
// already done.
TEST_F(TutorialBattleTest, EnoughTapsStockedBeforeTheStepPassItAtOnce) {
    for (int i = 0; i < TutorialScript::kTapsToStock + 1; ++i) CountManager::getInstance()->stockTap();
    storeStep(TutorialScript::kTapStep);
    SceneTutorialBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(messageText(), CommonText::get(116));
    EXPECT_EQ(battle->getChildByTag(SceneTutorialBattle::kTapHereTag), nullptr);
}

// Walks from the tab step to the boss button step. The tap on the tab opens the guided screen at
// step 5, the first level-up brings messages 117 and 118, and closing the screen brings 119, whose
// answer stores step 8.
TEST_F(TutorialBattleTest, TheStrengthenTabOpensTheGuidedScreenWhereOnlyTheFirstLevelUpLeadsOn) {
    storeStep(TutorialScript::kStrengthenTabStep);
    SceneTutorialBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    engine::Button* tab = strengthenTab(battle);
    EXPECT_TRUE(tab->isEnabled());
    EXPECT_NE(circleOn(tab), nullptr);
    EXPECT_FALSE(battle->tabFooter->getTabButton(2)->button->isEnabled()) << "other tabs stay locked";

    ASSERT_TRUE(UiDriver::tapNode(tab));
    stage_->seconds(0.5);
    auto* guided = dynamic_cast<SceneTutorialStrengthen*>(PopupManager::getInstance()->top());
    ASSERT_NE(guided, nullptr) << "the normal party screen opened instead";
    EXPECT_EQ(guided->getName(), "_btnStrengthen");
    // Opening the screen uses up the pointer: the circle goes, the tab locks and the new step is
    // stored at once, so the tab cannot open a second screen over the first.
    EXPECT_EQ(circleOn(tab), nullptr);
    EXPECT_FALSE(tab->isEnabled());
    EXPECT_EQ(battle->step, TutorialScript::kStrengthenStep);
    EXPECT_EQ(storedStep(), TutorialScript::kStrengthenStep);

    // Closed neither by its grey close button nor by the back key.
    engine::Button* close = guided->getLargeTable()->getCloseButton();
    EXPECT_FALSE(close->isEnabled());
    UiDriver::tapNode(close);
    SceneManager::getInstance()->onBackKey();
    stage_->seconds(0.5);
    EXPECT_EQ(PopupManager::getInstance()->top(), guided);

    ASSERT_FALSE(guided->getCells().empty());
    PartsPartyCell* first = guided->getCells().front();
    PartsButton* levelUp = first->getLevelUpButton();
    ASSERT_NE(circleOn(levelUp), nullptr);
    // The id is kept and the character looked up again after the tap, so the comparison uses the
    // level stored by then and not an earlier copy.
    const int member = first->getICharacterId();
    const int level = IDataTableCharacterManager::getInstance()->getCharacterByIId(member)->level;
    ASSERT_TRUE(UiDriver::tapNode(levelUp));
    stage_->seconds(0.5);
    // The guided tap is a real level-up that changes the user's data, besides moving the script
    // on.
    EXPECT_EQ(IDataTableCharacterManager::getInstance()->getCharacterByIId(member)->level, level + 1);
    EXPECT_EQ(circleOn(levelUp), nullptr);
    // The close button is released by the level-up itself; the two messages merely lie over it
    // until they are answered.
    EXPECT_TRUE(close->isEnabled());
    EXPECT_EQ(messageText(), CommonText::get(117));
    answer();
    EXPECT_EQ(messageText(), CommonText::get(118));
    answer();
    // Two answers take the script from step 5 to 7. Message 119 belongs to step 7 but is held back
    // until the screen is closed.
    EXPECT_EQ(battle->step, TutorialScript::kStrengthenClosedStep);
    EXPECT_EQ(PopupManager::getInstance()->top(), guided);

    // A second level-up is an ordinary one: no second message.
    ASSERT_TRUE(UiDriver::tapNode(levelUp));
    stage_->seconds(0.5);
    EXPECT_EQ(PopupManager::getInstance()->top(), guided);

    // Closing is what brings up message 119 and unlocks the tab again.
    ASSERT_TRUE(UiDriver::tapNode(close));
    stage_->seconds(0.5);
    EXPECT_EQ(messageText(), CommonText::get(119));
    EXPECT_TRUE(tab->isEnabled());
    answer();
    EXPECT_EQ(storedStep(), TutorialScript::kBossButtonStep);
}

// With nobody in the party there is no cell and so no level-up button to point at. The screen must
// cope with that without reporting a step, and since no level-up has taken place it stays closed
// to the player's attempts to leave.
TEST_F(TutorialBattleTest, WithAnEmptyPartyTheGuidedScreenShowsNoCircleAndStaysShut) {
    execUser("UPDATE i_character SET character_order = 0, is_leader = 0");
    IDataTableCharacterManager::deleteInstance();
    SceneTutorialStrengthen* guided = SceneTutorialStrengthen::createFromLayout();
    ASSERT_NE(guided, nullptr);
    int steps = 0;
    // The battle is not involved here, so the test supplies the callback itself and counts how
    // often the script would have moved.
    guided->stepAction = [&](int, int) { ++steps; };
    guided->show();
    stage_->seconds(0.5);
    EXPECT_TRUE(guided->getCells().empty());
    EXPECT_FALSE(guided->getLargeTable()->getCloseButton()->isEnabled());
    EXPECT_FALSE(guided->canClose());
    EXPECT_EQ(steps, 0);
}

// A stored step is enough to resume. Step 7 shows 119 without going through the party screen
// again, and steps 7 and 1 let the battle run beneath their message, while step 0 freezes it.
TEST_F(TutorialBattleTest, ResumingAtStep7ShowsMessage119AtOnceAndAtStep1TheBattleRuns) {
    struct Case {
        int step;
        int message;
        bool paused;
    };
    const Case cases[] = {{TutorialScript::kStrengthenClosedStep, 119, false}, {1, 115, false}, {0, 114, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The message left from the case before would otherwise stay on top and be read in place
        // of the new one.
        PopupManager::getInstance()->clear();
        storeStep(c.step);
        SceneTutorialBattle* battle = enter();
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(messageText(), CommonText::get(c.message));
        EXPECT_TRUE(allPaused(battle, c.paused));
        // The guided screen belongs to the earlier steps and must not be reopened on a resume.
        EXPECT_FALSE(battle->strengthenPopup);
    }
}

// Both cases start with all floors cleared, so the step is the only difference. At step 7 the
// battle runs on under the unanswered message 119 and a cleared wave leaves the button shut; at
// step 8 the same event opens it and shows 120.
TEST_F(TutorialBattleTest, TheBossButtonOpensOnlyFromStep8AndItsOpeningShowsMessage120) {
    struct Case {
        int step;
        bool opens;
    };
    // At step 7 the message of the step waits; at 8 the check runs.
    const Case cases[] = {{TutorialScript::kStrengthenClosedStep, false}, {TutorialScript::kBossButtonStep, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        PopupManager::getInstance()->clear();
        clearFloors();
        storeStep(c.step);
        SceneTutorialBattle* battle = enter();
        ASSERT_NE(battle, nullptr);
        // Closed on entry even at step 8, because the condition is checked when a wave is cleared.
        EXPECT_FALSE(battle->bossButton->getEnable());
        // A wave cleared asks the button again.
        const int floor = battle->floor;
        // Fights on by tapping until the floor number rises, for 3600 frames at most.
        ASSERT_TRUE(runUntil([&] {
            if (battle->battleState == SceneBattle::STATE_RUNNING) UiDriver::tapNode(battle->tapArea);
            return battle->floor > floor;
        }, 30 * 120));
        // Gives the button and its message a moment to follow the change of floor.
        stage_->frames(2);
        EXPECT_EQ(battle->bossButton->getEnable(), c.opens);
        if (c.opens) {
            EXPECT_EQ(messageText(), CommonText::get(120));
        }
    }
}

// The menu button and the players are separate: at step 11 the toggle is stored, yet no player
// acts on it.
TEST_F(TutorialBattleTest, AutoStaysOffToStep11ThoughTheButtonStoresIt) {
    storeStep(TutorialScript::kLastManualStep);
    SceneTutorialBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->battleMenu, nullptr);
    ASSERT_FALSE(battle->players.empty());
    battle->battleMenu->toggleAuto();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(SettingsKeys::kAutoBattle, false));
    for (PartsBattleObject* p : battle->players) EXPECT_FALSE(p->isAuto);
    // Set directly to reach the first step that allows auto without playing up to it.
    battle->step = TutorialScript::kLastManualStep + 1;
    // The setting is already on from the first toggle, so this one switches it off and the next on
    // again; only then can the players take over a setting that is true.
    battle->battleMenu->toggleAuto();
    battle->battleMenu->toggleAuto();
    for (PartsBattleObject* p : battle->players) EXPECT_TRUE(p->isAuto);
}

// Covers the end of the script. The tap on the boss button only requests the fight; the messages
// start once the boss is there and the command menu is open, and the battle has to hold that state
// until the last of them has been answered.
TEST_F(TutorialBattleTest, TheBossCallWaitsForTheCommandMenuAndTheFlagIsStoredWhenMessage140Shows) {
    clearFloors();
    storeStep(TutorialScript::kBossCallStep);
    SceneTutorialBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    EXPECT_NE(circleOn(battle->bossButton), nullptr);
    // The circle is there from the start but the button is not yet usable, so a wave has to be
    // cleared first, as at step 8.
    ASSERT_TRUE(runUntil([&] {
        if (battle->battleState == SceneBattle::STATE_RUNNING) UiDriver::tapNode(battle->tapArea);
        return battle->bossButton->getEnable();
    }, 30 * 120));
    ASSERT_TRUE(UiDriver::tapNode(battle->bossButton->button));
    EXPECT_TRUE(battle->bossRequested);
    // The field is not tapped here: after the request the battle reaches the boss by running its
    // frames.
    ASSERT_TRUE(runUntil([&] { return message() != nullptr; }, 30 * 120));
    EXPECT_TRUE(battle->isBoss);
    EXPECT_EQ(battle->battleState, SceneBattle::STATE_COMMAND);
    stage_->seconds(0.5);
    EXPECT_EQ(messageText(), CommonText::get(122));
    // Three answers replace 122 with 123, 124 and then 125, and the command menu must wait under
    // each of them.
    for (int step = 11; step <= 13; ++step) {
        answer();
        EXPECT_EQ(battle->battleState, SceneBattle::STATE_COMMAND) << "the fight waits for a command";
    }
    // Message 125 is still open here. The flag is set one answer later, when 140 appears and
    // before it is answered, so leaving the game under the last message does not bring the
    // tutorial back.
    EXPECT_FALSE(tutorialDone());
    answer();
    EXPECT_EQ(messageText(), CommonText::get(140));
    EXPECT_TRUE(tutorialDone());
    EXPECT_EQ(storedStep(), TutorialScript::kCompletingStep);
    EXPECT_TRUE(battle->escapeButton->button->isEnabled());
    answer();
    // The stored step now lies one past the last entry of the script, for which there is no
    // message.
    EXPECT_EQ(storedStep(), TutorialScript::kStepCount);
    EXPECT_EQ(message(), nullptr);
}

}  // namespace

namespace {

// The bot's choice depends only on the view passed in, so the rules are tested without a battle.
// Views are copied from one another with one flag added, which shows the flag that wins: a message
// goes before everything on the guided screen, and closing that screen goes before another
// level-up.
TEST(BotTutorialPlanRules, TheBotAnswersFollowsTheCircleAndLetsGoAfterTheScript) {
    using A = BotTutorialPlan::Action;
    struct Case {
        BotTutorialPlan::View view;
        A action;
    };
    // Fills in the step and leaves the rest at its defaults, so each view below names just the
    // flags that matter to it.
    auto view = [](int step) {
        BotTutorialPlan::View v;
        v.step = step;
        return v;
    };
    BotTutorialPlan::View message = view(0);
    message.messageOnTop = true;
    BotTutorialPlan::View field = view(3);
    field.fieldRunning = true;
    // The same step as the view before but with no running field, where the bot has to wait and
    // not tap.
    BotTutorialPlan::View entering = view(3);
    BotTutorialPlan::View tab = view(4);
    tab.circleUsable = tab.fieldRunning = true;
    BotTutorialPlan::View guided = view(5);
    guided.guidedOnTop = guided.circleUsable = true;
    BotTutorialPlan::View closable = guided;
    closable.guidedClosable = true;
    BotTutorialPlan::View messageOverGuided = closable;
    messageOverGuided.messageOnTop = true;
    BotTutorialPlan::View boss = view(10);
    boss.circleUsable = boss.fieldRunning = true;
    // The circle on the boss button is still usable, but once the boss is requested the bot must
    // go back to tapping the field and not tap the button again.
    BotTutorialPlan::View requested = boss;
    requested.bossRequested = true;
    // Step 15 is past the script, so the bot does nothing even with a message on top.
    BotTutorialPlan::View done = view(15);
    done.messageOnTop = true;
    const Case cases[] = {
        {message, A::AnswerMessage},  {field, A::TapField},      {entering, A::Wait},
        {tab, A::TapCircle},          {guided, A::LevelUpFirst}, {closable, A::CloseGuided},
        {messageOverGuided, A::AnswerMessage}, {boss, A::TapCircle}, {requested, A::TapField},
        {done, A::None},
    };
    for (const Case& c : cases) EXPECT_EQ(c.action, BotTutorialPlan::next(c.view)) << c.view.step;
}

}  // namespace
