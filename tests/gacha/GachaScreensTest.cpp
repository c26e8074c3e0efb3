// The Summon tab, its capsule machines and results, and the collection, driven frame by frame
// over real data on the headless backend; the screens' pure rules as tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "App/ScreenOpener.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneCollection/SceneCollection.h"
#include "Csb/SceneGacha/PartsGacha11renResult.h"
#include "Csb/SceneGacha/PartsGachaAnime.h"
#include "Csb/SceneGacha/PartsGachaAnime11ren.h"
#include "Csb/SceneGacha/PartsGachaResultAnime.h"
#include "Csb/SceneGacha/PartsGachaSlideBanner.h"
#include "Csb/SceneGacha/PartsPopupGachaRate.h"
#include "Csb/SceneGacha/SceneGacha.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsCollectionCell.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableGachaManager.h"
#include "Library/SSPlayer/Player.h"
#include "SceneManager.h"
#include "Work/GachaSceneRules.h"
#include "Work/WorkGacha.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include <cmath>
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Label.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

using gacha::GachaData;
using Reveal = GachaSceneRules::Reveal;

// Table tests check the pure drawing rules without any stage; after them a fixture joins real game
// data with a headless stage and plays whole draws through taps, drags and keys. Time moves only
// when a test asks for frames, so the pattern is act, run frames, then look at the top popup, the
// layers on the running scene and the stored user state. A full draw runs through openGacha,
// drawWith, a drag on the lever, runUntil a result is up, and a tap that leads back to the tab.
// Popup manager, database and language are shared by all tests in the process, so TearDown puts
// back what a test may have changed. The collection tests build on the same fixture.
TEST(GachaSceneRules, NamesPicturesAndVariantsByRarity) {
    struct Case {
        int rarity;
        const char* name;
        const char* motion;
        int variant;
        const char* capsule;
    };
    // Five rarities fold into three looks: 1 and 2 agree in every column, 4 and 5 do too, and 3
    // stands alone.
    const Case cases[] = {
        {1, "SR", "gacha_1/anime_1", 0, "cap_mini.png"},
        {2, "SR", "gacha_1/anime_1", 0, "cap_mini.png"},
        {3, "SSR", "gacha_2/anime_1", 105, "cap_mini_2.png"},
        {4, "UR", "gacha_3/anime_1", 106, "cap_mini_3.png"},
        {5, "UR", "gacha_3/anime_1", 106, "cap_mini_3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rarity);
        // The string comparison is needed here, as a plain EXPECT_EQ on two char pointers would
        // compare addresses.
        EXPECT_STREQ(GachaSceneRules::rarityName(c.rarity), c.name);
        // The layout is found by its built name, so rarity 3 must give GachaResultSSR and rarity 5
        // GachaResultUR.
        EXPECT_EQ(GachaSceneRules::resultLayoutName(c.rarity), std::string("GachaResult") + c.name);
        EXPECT_EQ(GachaSceneRules::machineMotion(c.rarity), c.motion);
        EXPECT_EQ(GachaSceneRules::capsuleVariant(c.rarity), c.variant);
        EXPECT_STREQ(GachaSceneRules::capsulePicture(c.rarity), c.capsule);
    }
    // An empty draw counts as the lowest rarity, 1. In the second list the rarities are 2, 4, 3,
    // with the highest in the middle, so a rule that took the first or the last entry would not
    // pass.
    EXPECT_EQ(GachaSceneRules::highestRarity({}), 1);
    EXPECT_EQ(GachaSceneRules::highestRarity({{1, 1, 2, false}, {2, 2, 4, false}, {3, 3, 3, false}}), 4);
}

TEST(GachaSceneRules, CapsuleEventsLeverGestureAndBannerPages) {
    EXPECT_EQ(GachaSceneRules::capsuleEventIndex("CHANGE_CAPSULE_1"), 1);
    EXPECT_EQ(GachaSceneRules::capsuleEventIndex("CHANGE_CAPSULE_11"), 11);
    // A name without a usable number falls back to capsule 1, and so does number 0, because
    // capsules are counted from 1.
    for (const char* other : {"", "CHANGE_CAPSULE_", "CHANGE_CAPSULE_x", "SOUND", "CHANGE_CAPSULE_0"})
        EXPECT_EQ(GachaSceneRules::capsuleEventIndex(other), 1) << other;

    // x and y are where the finger lands, toY is the height where it lifts. Heights grow upwards,
    // so a pull down lowers y. The end's x is no input, so sideways travel cannot decide the
    // outcome.
    struct Drag {
        float x, y, toY;
        bool pulls;
    };
    const Drag drags[] = {
        {426, 900, 800, true},    // exactly 100 down
        {426, 900, 801, false},   // 99 down
        {426, 567, 300, false},   // begins in the lower half
        {426, 568, 468, true},    // on the border of the upper half
        {105, 900, 700, false},   // left of the machine
        {746, 1136, 1000, true},  // the far corner
        {426, 900, 1100, false},  // dragged up
    };
    for (const Drag& d : drags)
        EXPECT_EQ(GachaSceneRules::isLeverPulled(d.x, d.y, d.toY), d.pulls) << d.x << "," << d.y << "->" << d.toY;

    // Each row is page asked for, number of pages, page expected. One step before the first of 5
    // gives 5 and one step past the last gives 1, while pages within 1 to 5 stay as they are.
    const int pages[][3] = {{0, 5, 5}, {1, 5, 1}, {5, 5, 5}, {6, 5, 1}, {3, 5, 3}};
    for (const auto& p : pages) EXPECT_EQ(GachaSceneRules::wrapPage(p[0], p[1]), p[2]) << p[0];
    // The flag picks the Japanese wording, and the count is placed inside the text in both forms.
    EXPECT_EQ(GachaSceneRules::rateText(12, false), "All12type");
    EXPECT_EQ(GachaSceneRules::rateText(7, true), "全7種類");
}

TEST(GachaSceneRules, ANewKindIsRevealedEvenLastAndAKnownOneOpensTheNext) {
    // The index passed to afterOpening is the capsule just opened. Of each result only
    // was_collected matters to this test: false means a kind the player did not have before the
    // draw.
    std::vector<GachaData> results(3);
    results[0].was_collected = true;
    results[1].was_collected = false;
    results[2].was_collected = true;
    EXPECT_EQ(GachaSceneRules::afterOpening(results, 0), Reveal::OpenNext);
    EXPECT_EQ(GachaSceneRules::afterOpening(results, 1), Reveal::ShowResult);
    EXPECT_EQ(GachaSceneRules::afterOpening(results, 2), Reveal::Done);
    // Being new has to be looked at before being last. With the order reversed, a new kind in the
    // final capsule would end the sequence without its reveal.
    results[2].was_collected = false;
    EXPECT_EQ(GachaSceneRules::afterOpening(results, 2), Reveal::ShowResult);
    // An index equal to the number of results has no entry behind it and simply counts as done.
    EXPECT_EQ(GachaSceneRules::afterOpening(results, 3), Reveal::Done);
}

// A quest battle on stage with the first character, as after the title.
class GachaScreensTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // The base set-up has to come first, as this grant needs its data. Counts in the tests
        // build on this one character: the box holds 1 after refused draws and 2 after a single
        // draw. If the grant fails, the test body does not run, but TearDown does.
        ASSERT_TRUE(WorkGacha::grantFirstCharacter());
        stage_ = std::make_unique<HeadlessStage>();
        engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kReviewRequested, true);
        BattleManager::getInstance()->setQuestId(1);
    }
    void TearDown() override {
        // Zero disarms the forced failures. A test that stops early at an ASSERT could otherwise
        // leave one armed for whichever test runs next.
        CoreDatabase::getInstance()->setFailingWrite(0);
        CoreDatabase::getInstance()->setFailingCommit(0);
        PopupManager::getInstance()->clear();
        SceneManager::getInstance()->returnToGacha = false;
        stage_.reset();
        // The rate test finishes in Japanese, and the language is process-wide state.
        engine::Device::setLanguage(engine::Device::Language::English);
        GameDataFixture::TearDown();
    }

    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }
    // Only the first child of the scene is taken for the battle, and null comes back when there is
    // no scene, no child or another kind of layer. Ask for it anew after a draw instead of keeping
    // the pointer, since the way back builds another battle.
    static SceneBattle* battle() {
        if (!scene() || scene()->getChildren().empty()) return nullptr;
        return dynamic_cast<SceneBattle*>(scene()->getChildren().front());
    }
    // Looks at direct children only and returns the first match. dynamic_cast accepts derived
    // layers as well, so asking for a base class rules out all its subclasses in one check.
    template <typename Layer>
    static Layer* onStage() {
        if (!scene()) return nullptr;
        for (engine::Node* child : scene()->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        return nullptr;
    }
    // Expects a running scene, and counts derived layers too.
    template <typename Layer>
    static int countOnStage() {
        int n = 0;
        for (engine::Node* child : scene()->getChildren()) n += dynamic_cast<Layer*>(child) ? 1 : 0;
        return n;
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last, so one that comes true in the final frame still counts. It is
    // called once per frame and not again after it returned true, which lets a caller put actions
    // such as taps inside it.
    bool runUntil(const std::function<bool()>& done, long limit) {
        for (long i = 0; i < limit; ++i) {
            if (done()) return true;
            stage_->frames(1);
        }
        return done();
    }
    // There is no WHERE clause, so every row of i_user gets the amount.
    static void setDiamonds(int n) { execUser("UPDATE i_user SET diamond = " + std::to_string(n)); }
    static int diamonds() { return IDataTableUserManager::getInstance()->getDiamond(); }
    static int boxSize() { return static_cast<int>(IDataTableCharacterManager::getInstance()->getCharacterVector().size()); }
    static std::string text(int id) { return MDataTableCommonManager::getInstance()->getCommonString(id); }
    // The placeholder turns a missing popup into a readable mismatch in the caller's comparison
    // instead of a null access.
    static std::string popupText() {
        auto* popup = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
        return popup && popup->getTextLabel() ? popup->getTextLabel()->getString() : "<no popup>";
    }

    // The hub running, then the Summon tab opened from the footer.
    SceneGacha* openGacha() {
        // Gives null if the battle is not running within 300 frames or if something other than the
        // tab ends up on top, so callers must check the result before using it.
        SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
        stage_->frames(1);
        if (!battle() || !runUntil([] { return battle()->battleState == SceneBattle::STATE_RUNNING; }, 300))
            return nullptr;
        UiDriver::tapNode(UiDriver::find("_btnGacha"));
        // Gives the popup time to open before the top of the stack is read.
        stage_->frames(15);
        return dynamic_cast<SceneGacha*>(PopupManager::getInstance()->top());
    }
    // A draw button released, then the confirmation's main button.
    void drawWith(engine::Button* button, const std::function<void()>& beforeConfirm = nullptr) {
        UiDriver::tapNode(button);
        stage_->frames(10);
        auto* confirm = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // check for the machine or the message themselves afterwards.
        ASSERT_NE(confirm, nullptr);
        ASSERT_EQ(confirm->getName(), SceneGacha::kConfirmPopupName);
        if (beforeConfirm) beforeConfirm();
        UiDriver::tapNode(confirm->getButton());
        stage_->frames(10);
    }
    void drag(float x, float fromY, float toY) {
        UiDriver::press(engine::Vec2(x, fromY));
        // The finger moves in four equal steps with a frame after each one: from 900 to 700 it
        // passes 850, 800, 750 and 700. x stays fixed, so every drag is vertical.
        for (int i = 1; i <= 4; ++i) {
            UiDriver::moveTo(engine::Vec2(x, fromY + (toY - fromY) * static_cast<float>(i) / 4.0f));
            stage_->frames(1);
        }
        UiDriver::release(engine::Vec2(x, toY));
        stage_->frames(1);
    }

    std::unique_ptr<HeadlessStage> stage_;
};

TEST_F(GachaScreensTest, TooFewDiamondsLeaveDiamondsAndBoxAsTheyWere) {
    // One diamond short of the price of 500; the second half does the same with 4999 against 5000.
    setDiamonds(499);
    SceneGacha* gacha = openGacha();
    ASSERT_NE(gacha, nullptr);
    // Taken once the tab is open, so that anything written on the way there is not mistaken for an
    // effect of the draw.
    const std::string before = userStateInDatabase();
    drawWith(gacha->getSingleButton());
    EXPECT_EQ(popupText(), text(SceneGacha::kNotEnoughStringId));
    EXPECT_EQ(onStage<PartsGachaAnimeBase>(), nullptr);
    EXPECT_EQ(userStateInDatabase(), before);
    EXPECT_EQ(diamonds(), 499);
    // The message must be gone before the second half, because drawWith taps a button on the tab
    // beneath it and then expects the confirmation on top.
    PopupManager::getInstance()->top()->removeDialog(nullptr);
    stage_->frames(15);

    setDiamonds(4999);
    drawWith(gacha->getElevenButton());
    EXPECT_EQ(popupText(), text(SceneGacha::kNotEnoughStringId));
    EXPECT_EQ(onStage<PartsGachaAnimeBase>(), nullptr);
    EXPECT_EQ(boxSize(), 1);
    EXPECT_EQ(diamonds(), 4999);
}

TEST_F(GachaScreensTest, ARefusedDrawShowsTheMessageStoresNothingAndShowsNoMachine) {
    // Enough for all six attempts even if each were paid, 3 x 5500 = 16500, so none of them can be
    // turned down for its price.
    setDiamonds(20000);
    SceneGacha* gacha = openGacha();
    ASSERT_NE(gacha, nullptr);
    // With its update off, the battle cannot alter the user state between the snapshot below and
    // the comparisons in the loop.
    battle()->unscheduleUpdate();
    stage_->frames(1);
    const std::string before = userStateInDatabase();
    // n picks which write or commit from now on fails, and 0 switches the failure off again.
    const auto refuse = [](bool commit, int n) {
        if (commit)
            CoreDatabase::getInstance()->setFailingCommit(n);
        else
            CoreDatabase::getInstance()->setFailingWrite(n);
    };
    // The battle's own coin writes keep away while the draw runs: it is started as the
    // confirmation's answer would start it.
    // The first and a middle write of a draw, and its one commit.
    const std::pair<bool, int> refusals[] = {{false, 1}, {false, 3}, {true, 1}};
    for (const auto& [commit, n] : refusals) {
        {
            for (bool eleven : {false, true}) {
                SCOPED_TRACE(std::to_string(commit) + " " + std::to_string(n) + " " + std::to_string(eleven));
                // Each attempt must start outside any transaction. A depth above 0 would mean that
                // the refused draw before it left its own open.
                ASSERT_EQ(CoreDatabase::getInstance()->getTransactionDepth(CoreDatabase::IDATA), 0);
                // No frame runs between arming and disarming, so the failure falls on the draw's
                // own work and not on something else that happens to write.
                refuse(commit, n);
                if (eleven)
                    gacha->tap11GachaBtn();
                else
                    gacha->tapGachaBtn(true);
                refuse(commit, 0);
                EXPECT_EQ(popupText(), text(SceneGacha::kSaveFailedStringId));
                EXPECT_EQ(onStage<PartsGachaAnimeBase>(), nullptr);
                EXPECT_EQ(userStateInDatabase(), before);
                // Undoing the database is not enough: the tables held in memory must go back as
                // well, or the screens would show a character or a balance that is not stored.
                EXPECT_EQ(userStateInMemory(), userStateInDatabase());
                PopupManager::getInstance()->top()->removeDialog(nullptr);
                stage_->frames(15);
            }
        }
    }
    // Checked after all six refusals, so neither a failed write nor a failed commit may use the
    // bonus up.
    EXPECT_TRUE(SceneGacha::isFirstDrawBonusAvailable()) << "a refused bonus draw keeps the bonus";
}

TEST_F(GachaScreensTest, FirstSingleDrawIsRarityFourThenTheLeverNeedsARealDragDownAndTheWayBackReopensTheTab) {
    // Twice the price of a single draw, so that the 500 left afterwards shows it was charged
    // exactly once.
    setDiamonds(1000);
    SceneGacha* gacha = openGacha();
    ASSERT_NE(gacha, nullptr);
    auto label = [](engine::Node* parent, const char* name) {
        auto* l = dynamic_cast<engine::Label*>(parent->getChildByName(name));
        return l ? l->getString() : "<none>";
    };
    // Before the draw the button carries the bonus text and its extra label; after it the ordinary
    // text, with the extra label hidden. Both are read from the same button, so the tab must
    // refresh itself while the machine stands above it.
    EXPECT_EQ(label(gacha->getSingleButton(), "_lblGacha"), text(SceneGacha::kBonusStringId));
    EXPECT_TRUE(gacha->getSingleButton()->getChildByName("_lblGacha_0")->isVisible());

    drawWith(gacha->getSingleButton());
    auto* machine = onStage<PartsGachaAnime>();
    ASSERT_NE(machine, nullptr);
    // Rarity is otherwise up to the draw; the bonus fixes it at 4, which is also why the motion
    // expected further down is gacha_3/anime_1.
    EXPECT_EQ(machine->getRarity(), 4);
    EXPECT_EQ(diamonds(), 500);
    EXPECT_EQ(boxSize(), 2);
    EXPECT_TRUE(IDataTableCollectionManager::getInstance()->existCollection(machine->getMCharacterId()));
    EXPECT_EQ(label(gacha->getSingleButton(), "_lblGacha"), text(SceneGacha::kSingleStringId));
    EXPECT_FALSE(gacha->getSingleButton()->getChildByName("_lblGacha_0")->isVisible());
    EXPECT_FALSE(SceneGacha::isFirstDrawBonusAvailable());
    EXPECT_TRUE(BattleManager::getInstance()->getIsGachaing());
    // The battle stands still beneath the machine.
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(battle()));
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());

    // A tap, a short drag, a drag from the lower half and one sideways do not pull it.
    UiDriver::tapAt(engine::Vec2(426, 900));
    // 900 to 801 is 99 units, one short of a pull. The next drag starts at 560, under the border
    // at 568. The last one also goes straight down and far enough, but at x 80 it begins left of
    // the machine.
    drag(426, 900, 801);
    drag(426, 560, 300);
    drag(80, 900, 700);
    // Half a minute is not needed, only some frames in which a wrongly accepted drag would disable
    // the lever or change the motion.
    stage_->frames(30);
    EXPECT_TRUE(machine->isLeverEnabled());
    EXPECT_EQ(machine->getMachine()->getPlayer()->getPlayAnimeName(), "stay/anime_1");

    drag(426, 900, 780);
    EXPECT_FALSE(machine->isLeverEnabled());
    EXPECT_EQ(machine->getMachine()->getPlayer()->getPlayAnimeName(), "gacha_3/anime_1");
    drag(426, 900, 700);  // once only

    // The result does not exist until the machine's motion has played, so it is tested for null
    // before it is asked whether it has finished.
    ASSERT_TRUE(runUntil([&] { return machine->getResult() && machine->getResult()->isFinished(); }, 600));
    PartsGachaResultAnime* result = machine->getResult();
    EXPECT_EQ(result->getNameLabel()->getString(),
              MDataTableCharacterManager::getInstance()->getCharacter(machine->getMCharacterId())->name);
    UiDriver::tapNode(result);
    stage_->frames(20);
    // The scene has been replaced by now. The battle is looked up again, and the pointers to the
    // tab, the machine and the result belong to the scene that was left.
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(onStage<PartsGachaAnimeBase>(), nullptr);
    EXPECT_FALSE(BattleManager::getInstance()->getIsGachaing());
    EXPECT_NE(dynamic_cast<SceneGacha*>(PopupManager::getInstance()->top()), nullptr) << "the tab opens again";
    // The request to reopen the tab has been used up: the flag is false again although the tab is
    // back.
    EXPECT_FALSE(SceneManager::getInstance()->returnToGacha);
    // The new member joins the rebuilt battle's party.
    ASSERT_TRUE(runUntil([] { return battle()->battleState == SceneBattle::STATE_RUNNING; }, 300));
    // The first character plus the one just drawn. The party is counted only once the battle is
    // running.
    EXPECT_EQ(battle()->players.size(), 2u);
}

TEST_F(GachaScreensTest, ElevenDrawListsExactlyWhatTheDatabaseGainedAndTheButtonSkipsThenLeaves) {
    setDiamonds(5000);
    // A box beyond its capacity does not stop a draw.
    const int capacity =
        static_cast<int>(MDataTableCommonManager::getInstance()->getCommonParam(MDataTableCommonManager::kParamBoxCapacity));
    // boxSize is read once, at the start. From a box of 1 the loop adds as many characters as the
    // capacity, which ends it at capacity + 1.
    for (int i = boxSize(); i < capacity + 1; ++i) ASSERT_TRUE(WorkGacha::getCharacter(1, nullptr, 1));
    const int before = boxSize();
    SceneGacha* gacha = openGacha();
    ASSERT_NE(gacha, nullptr);
    drawWith(gacha->getElevenButton());
    auto* machine = onStage<PartsGachaAnime11ren>();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(diamonds(), 0);
    ASSERT_EQ(boxSize(), before + 11);

    std::set<int> gained;
    // Works because ids are handed out in rising order from 1: with this many characters in the
    // box beforehand, a larger id can only come from the draw.
    for (const auto& c : IDataTableCharacterManager::getInstance()->getCharacterVector())
        if (c.i_character_id > before) gained.insert(c.i_character_id);
    std::set<int> listed;
    for (const GachaData& r : machine->getResults()) {
        listed.insert(r.i_character_id);
        const auto* stored = IDataTableCharacterManager::getInstance()->getCharacterByIId(r.i_character_id);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->m_character_id, r.m_character_id);
        EXPECT_TRUE(IDataTableCollectionManager::getInstance()->existCollection(r.m_character_id));
    }
    // Compared as sets, so order does not matter, while a result listed twice would leave one of
    // the gained ids unmatched.
    EXPECT_EQ(listed, gained);

    drag(426, 900, 700);
    ASSERT_TRUE(runUntil([&] { return machine->getResultScreen() != nullptr; }, 900));
    PartsGacha11renResult* results = machine->getResultScreen();
    // Two frames are enough for a first capsule but not for all eleven, so the tap below really
    // interrupts the sequence.
    stage_->frames(2);
    EXPECT_GE(results->getOpenedCount(), 1);
    EXPECT_FALSE(results->isDone());
    // The one button has two meanings: while capsules are still opening it opens the rest at once,
    // and when all are open it leaves the screen.
    UiDriver::tapNode(results->getButton());
    stage_->frames(2);
    EXPECT_TRUE(results->isDone());
    EXPECT_EQ(results->getOpenedCount(), 11);
    // Skipping passes over the reveals too, even for kinds that are new.
    EXPECT_EQ(onStage<PartsGachaResultAnime>(), nullptr);
    for (int i = 0; i < 11; ++i) EXPECT_NE(results->getSlot(i)->getChildByName("resultIcon"), nullptr) << i;
    UiDriver::tapNode(results->getButton());
    stage_->frames(20);
    EXPECT_EQ(onStage<PartsGacha11renResult>(), nullptr);
    EXPECT_NE(dynamic_cast<SceneGacha*>(PopupManager::getInstance()->top()), nullptr);
}

TEST_F(GachaScreensTest, OfElevenResultsOnlyTheNewThirdGetsItsRevealAfterTheThirdCapsule) {
    // The results screen is built by hand below, so it needs a running scene but neither the tab
    // nor a paid draw.
    SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
    stage_->frames(1);
    std::vector<GachaData> fake;
    for (int i = 0; i < 11; ++i) {
        int iid = 0;
        ASSERT_TRUE(WorkGacha::getCharacter(1 + i, &iid, 1));
        // i != 2 makes the third entry the only one marked as new. The characters are really
        // granted first, so each entry carries a valid id and the rarity of its kind.
        fake.push_back({iid, 1 + i, MDataTableCharacterManager::getInstance()->getCharacter(1 + i)->rarity, i != 2});
    }
    PartsGacha11renResult* results = PartsGacha11renResult::createFromLayout();
    ASSERT_NE(results, nullptr);
    // The results go in before the layer joins the scene, so it never runs a frame without them.
    results->setResults(fake);
    PartsGachaAnimeBase::addToRunningScene(results, PartsGachaAnimeBase::kLayerZOrder);
    int reveals = 0;
    // -1 means no reveal seen yet, 0 or more is the number of capsules open when one appeared, and
    // -2 means it has been tapped away. Both negative values let the next reveal be counted.
    int openedAtReveal = -1;
    ASSERT_TRUE(runUntil([&] {
        if (PartsGachaResultAnime* shown = results->getReveal()) {
            if (openedAtReveal < 0) {
                ++reveals;
                openedAtReveal = results->getOpenedCount();
            }
            // The tap waits for the reveal to finish. After it the reveal must be gone by the next
            // frame's check, or it would be counted a second time.
            if (shown->isFinished()) {
                UiDriver::tapNode(shown);
                openedAtReveal = -2;
            }
        }
        return results->isDone();
    }, 1200));
    EXPECT_EQ(reveals, 1);
    EXPECT_EQ(results->getOpenedCount(), 11);
    EXPECT_EQ(countOnStage<PartsGachaResultAnime>(), 0);
}

TEST_F(GachaScreensTest, TheBackKeyLeavesTheTabBeneathTheMachineAndItsResultsAndClosesItAfterwards) {
    // Exactly one single and one eleven draw, 500 + 5000.
    setDiamonds(5500);
    SceneGacha* gacha = openGacha();
    ASSERT_NE(gacha, nullptr);
    // The frames after the key matter: a tab that wrongly reacted would need them to close before
    // the checks look.
    const auto pressBack = [this] {
        engine::Director::getInstance()->getEventDispatcher()->dispatchKey(engine::KeyCode::BACK, false);
        stage_->frames(10);
    };
    // The tab stays under each stage of both draws: the standing machine, its play, the reveal.
    drawWith(gacha->getSingleButton());
    auto* machine = onStage<PartsGachaAnime>();
    ASSERT_NE(machine, nullptr);
    pressBack();
    // Compared by pointer, so a tab that had closed and opened again would not pass for the one
    // left standing.
    EXPECT_EQ(PopupManager::getInstance()->top(), gacha);
    EXPECT_EQ(onStage<PartsGachaAnime>(), machine);
    drag(426, 900, 700);
    pressBack();
    EXPECT_EQ(PopupManager::getInstance()->top(), gacha);
    ASSERT_TRUE(runUntil([&] { return machine->getResult() && machine->getResult()->isFinished(); }, 600));
    pressBack();
    EXPECT_EQ(PopupManager::getInstance()->top(), gacha);
    EXPECT_NE(onStage<PartsGachaResultAnime>(), nullptr);
    UiDriver::tapNode(machine->getResult());
    stage_->frames(20);

    // The return from the first draw built a new tab, so the old pointer must be replaced before
    // the second draw.
    gacha = dynamic_cast<SceneGacha*>(PopupManager::getInstance()->top());
    ASSERT_NE(gacha, nullptr);
    drawWith(gacha->getElevenButton());
    auto* eleven = onStage<PartsGachaAnime11ren>();
    ASSERT_NE(eleven, nullptr);
    drag(426, 900, 700);
    ASSERT_TRUE(runUntil([&] { return eleven->getResultScreen() != nullptr; }, 900));
    pressBack();
    EXPECT_EQ(PopupManager::getInstance()->top(), gacha);
    EXPECT_NE(onStage<PartsGacha11renResult>(), nullptr);
    // The first tap opens all remaining capsules, the second leaves the results, with frames
    // between them so that the button has changed its role.
    UiDriver::tapNode(eleven->getResultScreen()->getButton());
    stage_->frames(2);
    UiDriver::tapNode(eleven->getResultScreen()->getButton());
    stage_->frames(20);

    // Back on the rebuilt hub the key closes the tab again, as any popup on top.
    ASSERT_NE(dynamic_cast<SceneGacha*>(PopupManager::getInstance()->top()), nullptr);
    pressBack();
    stage_->frames(10);
    EXPECT_TRUE(PopupManager::getInstance()->empty());
}

TEST_F(GachaScreensTest, OpenerNamesReachTheStandingMachineAndTheOpenedElevenByTouches) {
    setDiamonds(5500);
    engine::UserDefault::getInstance()->setBoolForKey(SettingsKeys::kTutorialDone, true);
    // Each name starts from a cleared popup stack and a new battle, so the second is not affected
    // by the machine the first one leaves standing.
    const auto open = [this](const std::string& name) {
        PopupManager::getInstance()->clear();
        SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
        stage_->frames(1);
        ScreenOpener opener(name);
        // The opener acts once per frame and is given at most 2000 steps; one that gets stuck
        // makes open return false instead of hanging the test.
        for (long step = 0; step < 2000 && !opener.isDone(); ++step) {
            opener.onStep(step);
            stage_->frames(1);
        }
        stage_->frames(30);
        return opener.isDone();
    };
    ASSERT_TRUE(open("draw"));
    auto* machine = onStage<PartsGachaAnime>();
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->isLeverEnabled()) << "the machine waits for its lever";
    // The 5000 left are exactly the price of the eleven draw that follows.
    EXPECT_EQ(diamonds(), 5000);

    ASSERT_TRUE(open("draw11result"));
    auto* eleven = onStage<PartsGachaAnime11ren>();
    ASSERT_NE(eleven, nullptr);
    // The limit is only 60 frames because the opener has to have done the opening itself; capsules
    // left to open on their own are given up to 1200 elsewhere.
    ASSERT_TRUE(runUntil([&] { return eleven->getResultScreen() && eleven->getResultScreen()->isDone(); }, 60));
    EXPECT_EQ(eleven->getResultScreen()->getOpenedCount(), 11);
    EXPECT_EQ(diamonds(), 0);
}

TEST_F(GachaScreensTest, RatePopupCountsTheKindsOfEachRarityInTheDeviceLanguage) {
    for (auto language : {engine::Device::Language::English, engine::Device::Language::Japanese}) {
        // Set before the tab is opened, so the tab and its popup are both created under this
        // language.
        engine::Device::setLanguage(language);
        const bool ja = language == engine::Device::Language::Japanese;
        SceneGacha* gacha = openGacha();
        ASSERT_NE(gacha, nullptr);
        UiDriver::tapNode(gacha->getRateButton());
        stage_->frames(15);
        auto* rates = dynamic_cast<PartsPopupGachaRate*>(PopupManager::getInstance()->top());
        ASSERT_NE(rates, nullptr);
        // The expected numbers come from the game data, so adding a character does not break the
        // test.
        for (int rarity : {4, 3, 2})
            EXPECT_EQ(rates->getCountLabel(rarity)->getString(),
                      GachaSceneRules::rateText(MDataTableGachaManager::getInstance()->getGachaRarityCount(rarity), ja));
        // rfind with position 0 can match only at the very start, so this tests a prefix. It is
        // needed beside the comparison above, which would also pass if rateText itself chose the
        // wrong language.
        EXPECT_EQ(rates->getCountLabel(4)->getString().rfind(ja ? "全" : "All", 0), 0u);
        UiDriver::tapNode(rates->getChildByName("button"));
        stage_->frames(15);
        EXPECT_EQ(PopupManager::getInstance()->top(), gacha);
        // The tab is still open here and must go before the next language opens its own.
        PopupManager::getInstance()->clear();
    }
}

TEST_F(GachaScreensTest, BannerShowsTheFeaturedKindsAsOwnedAndWrapsBothWays) {
    SceneGacha* gacha = openGacha();
    ASSERT_NE(gacha, nullptr);
    PartsGachaSlideBanner* banner = gacha->getBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getMaxPage(), 5);
    // Five banners are shown through a window of three pages. After the sliding below there are
    // still three, resting on index 1, the middle one.
    EXPECT_EQ(banner->getPageView()->getPages().size(), 3u);
    EXPECT_EQ(banner->getCell(1)->getMasterCharacter().id, 103);
    EXPECT_EQ(banner->getCell(1)->getChildByName("_lblName") ? dynamic_cast<engine::Label*>(
                                                                   banner->getCell(1)->getChildByName("_lblName"))
                                                                   ->getString()
                                                             : "",
              MDataTableCharacterManager::getInstance()->getCharacter(103)->name);
    // Pages run from 1 to 5; the numbers on either side give no contents rather than wrapping.
    EXPECT_EQ(banner->makeContents(0), nullptr);
    EXPECT_EQ(banner->makeContents(6), nullptr);
    std::vector<int> seen;
    banner->pageChangedCallback = [&](int page) { seen.push_back(page); };
    // Starting on page 1, six steps to the right report 2, 3, 4, 5, 1, 2, which crosses the end
    // once, and the step to the left then reports 1. The frames after each tap let the slide
    // finish before the next.
    for (int i = 0; i < 6; ++i) {
        UiDriver::tapNode(banner->getRightButton());
        stage_->frames(20);
    }
    UiDriver::tapNode(banner->getLeftButton());
    stage_->frames(20);
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 1, 2, 1}));
    EXPECT_EQ(banner->getPageView()->getPages().size(), 3u);
    EXPECT_EQ(banner->getPageView()->getCurrentPageIndex(), 1);
}

// Takes over the data, the stage and the clean-up, but opens the collection directly, with neither
// a battle nor the Summon tab.
class CollectionTest : public GachaScreensTest {
protected:
    SceneCollection* open() {
        SceneCollection* collection = SceneCollection::createFromLayout();
        if (!collection) return nullptr;
        collection->show();
        stage_->frames(15);
        return collection;
    }
    static engine::LoadingBar* bar(PartsCollectionCell* cell, const char* key) { return cell->getBar(key); }
};

TEST_F(CollectionTest, EveryKindInCatalogueOrderUnownedAsSilhouettesAndRowsOfFour) {
    ASSERT_TRUE(IDataTableCollectionManager::getInstance()->insertCollectionIfNotExist(2));
    SceneCollection* collection = open();
    ASSERT_NE(collection, nullptr);
    const auto& masters = MDataTableCharacterManager::getInstance()->getCharacterList();
    ASSERT_EQ(collection->getList().size(), masters.size());
    // Adding 3 before dividing rounds up: 8 kinds give 11 / 4 = 2 rows, 9 give 12 / 4 = 3.
    EXPECT_EQ(collection->getRowCount(), static_cast<int>((masters.size() + 3) / 4));
    // Starts at 1 so that each entry has a predecessor. Equal numbers are allowed, only a falling
    // one is not.
    for (size_t i = 1; i < collection->getList().size(); ++i)
        EXPECT_LE(collection->getList()[i - 1].character.number, collection->getList()[i].character.number);
    // Checks both directions: kind 2 is marked as collected and no other kind is.
    for (const auto& entry : collection->getList())
        EXPECT_EQ(entry.collected, entry.character.id == 2) << entry.character.id;

    PartsCharacterIcon* owned = collection->findIcon(2);
    PartsCharacterIcon* missing = collection->findIcon(1);
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(owned->getSSplayer(), nullptr);
    // White as a tint leaves the picture's colours alone, while black removes them all and keeps
    // the outline.
    EXPECT_EQ(owned->getSSplayer()->getPlayer()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(missing->getSSplayer()->getPlayer()->getColor(), engine::Color3B(0, 0, 0));
}

TEST_F(CollectionTest, NineKindsMakeThreeRowsWithOneIconInTheLast) {
    // Done before the collection is opened, so its list is built from the nine kinds that remain.
    execMaster("DELETE FROM m_character WHERE id > 9");
    SceneCollection* collection = open();
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(collection->getRowCount(), 3);
    engine::TableViewCell* last = collection->getTableView()->cellAtIndex(2);
    ASSERT_NE(last, nullptr);
    int icons = 0;
    // Icons are tagged with their column, 0 to 3, so the columns that stay empty give null.
    for (int k = 0; k < 4; ++k) icons += last->getChildByTag(k) ? 1 : 0;
    EXPECT_EQ(icons, 1);
}

TEST_F(CollectionTest, ATappedUnknownKindShowsQuestionMarksItsNumberAndBarsAndTheSkillButtonWaitsForATap) {
    SceneCollection* collection = open();
    ASSERT_NE(collection, nullptr);
    PartsCollectionCell* cell = collection->getCharacterCell();
    ASSERT_NE(cell, nullptr);
    // Empty before any tap: the skill button opens nothing.
    UiDriver::tapNode(cell->getAbilityButton());
    stage_->frames(15);
    EXPECT_EQ(PopupManager::getInstance()->top(), collection);

    PartsCharacterIcon* icon = collection->findIcon(3);
    ASSERT_NE(icon, nullptr);
    UiDriver::tapNode(icon);
    // The bars are compared with their final values below and must have reached them within these
    // frames.
    stage_->frames(60);
    const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(3);
    auto label = [&](const char* name) { return dynamic_cast<engine::Label*>(cell->getChildByName(name)); };
    // An unknown kind hides its name but not its catalogue number.
    EXPECT_EQ(label("_lblName")->getString(), "???");
    EXPECT_EQ(label("_lblNo")->getString(), "No." + std::to_string(master->number));
    EXPECT_TRUE(label("_lblNo")->isVisible());
    EXPECT_EQ(label("_lblHP")->getString(), text(9));
    EXPECT_EQ(cell->getAnimation()->getPlayer()->getColor(), engine::Color3B(0, 0, 0));
    // A target may have decimals and may exceed 100; the bar shows it cut to a whole number and
    // held at 100.
    EXPECT_FLOAT_EQ(bar(cell, "hp")->getPercent(), std::min(100.0f, std::trunc(PartsCollectionCell::hpTarget(master->hp))));
    EXPECT_FLOAT_EQ(bar(cell, "speed")->getPercent(),
                    std::min(100.0f, std::trunc(PartsCollectionCell::speedTarget(master->speed))));

    UiDriver::tapNode(cell->getAbilityButton());
    stage_->frames(15);
    // The same button that did nothing before now opens something above the collection, since a
    // kind has been chosen.
    EXPECT_NE(PopupManager::getInstance()->top(), collection) << "the learn list of that kind";
}

TEST(CollectionCellBars, TargetsOfTheFourStats) {
    struct Case {
        float (*target)(double);
        double value;
        int percent;
    };
    // speedTarget takes a float, the table wants functions of a double, so it is wrapped. The + in
    // the rows turns this captureless lambda into a plain function pointer.
    auto speed = [](double v) { return PartsCollectionCell::speedTarget(static_cast<float>(v)); };
    // Results are cut, not rounded, so HP 600 and 601 both give 15. Speed runs the other way, as
    // lower is better: the rows fit a loss of 20 for each unit above 1, so 2.5 gives 100 - 30 = 70
    // and 6 gives 0, and 7 stays at 0 instead of going negative.
    const Case cases[] = {
        {&PartsCollectionCell::hpTarget, 600, 15},       {&PartsCollectionCell::hpTarget, 601, 15},
        {&PartsCollectionCell::hpTarget, 3000, 100},     {&PartsCollectionCell::attackTarget, 600, 37},
        {&PartsCollectionCell::attackTarget, 1500, 100}, {&PartsCollectionCell::defenseTarget, 200, 20},
        {&PartsCollectionCell::defenseTarget, 1500, 100}, {+speed, 1.0, 100},
        {+speed, 2.5, 70},                                {+speed, 6.0, 0},
        {+speed, 7.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(c.target(c.value)), c.percent) << c.value;
    // These two targets are not held at 100 themselves; the limit applies when the bar is filled.
    EXPECT_GT(PartsCollectionCell::hpTarget(3600), 100.0f);
    EXPECT_GT(PartsCollectionCell::speedTarget(0.5f), 100.0f);
}

}  // namespace
