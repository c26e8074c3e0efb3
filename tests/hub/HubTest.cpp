// The quest battle hub: the progress rules as tables, the state machine frame by frame on real
// data, and a bot run of the game itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "Common/BattleLimits.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/PartsBossButton.h"
#include "Csb/SceneBattle/QuestProgress.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "SceneManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Work/WorkGacha.h"
#include "Work/WorkShop.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/UserDefault.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/TempDataDir.h"

namespace {

// Each row runs one cleared ordinary wave through afterOrdinaryWave. The floor always rises by
// one, and it is stored only while the new value is within the count: with 4 floors, 3 becomes 4
// and is stored, while 4 becomes 5 and is not. A request made during the wave, or a boss already
// pending, leads to STATE_BOSS_START instead of another wave. The last row shows that pending
// alone is enough, without a new request.
TEST(QuestProgressRules, ClearedWaveCountsAFloorAndTurnsARequestIntoTheBossWave) {
    // The first four fields are the arguments in call order, the other four the expected outcome.
    struct Case {
        int floor, floorCount;
        bool requested, pending;
        int newFloor;
        bool store, bossPending;
        int next;
    };
    const Case cases[] = {
        {0, 4, false, false, 1, true, false, BattleState::STATE_WAVE},
        {3, 4, false, false, 4, true, false, BattleState::STATE_WAVE},
        // Past the count the floor still counts but is no longer stored.
        {4, 4, false, false, 5, false, false, BattleState::STATE_WAVE},
        {4, 4, true, false, 5, false, true, BattleState::STATE_BOSS_START},
        {9, 4, false, true, 10, false, true, BattleState::STATE_BOSS_START},
    };
    for (const Case& c : cases) {
        const auto out = QuestProgress::afterOrdinaryWave(c.floor, c.floorCount, c.requested, c.pending);
        EXPECT_EQ(out.floor, c.newFloor) << c.floor;
        EXPECT_EQ(out.storeFloor, c.store) << c.floor;
        EXPECT_EQ(out.bossPending, c.bossPending) << c.floor;
        EXPECT_EQ(out.nextState, c.next) << c.floor;
    }
}

// The outcome depends on two separate inputs: the clear status decides whether this win is a first
// clear, and the existence of a row for the next quest decides whether the player is moved on. The
// third case has both at once: the win still counts as a first clear, but the quest stays at 1
// because quest 2 has its row already.
TEST(QuestProgressRules, OnlyAFirstBossClearPaysAndTheNextQuestIsTakenOnlyWhenNew) {
    struct Case {
        int status;
        bool hasNextRow;
        bool firstClear;
        int quest;
    };
    const Case cases[] = {
        {QuestProgress::kStatusNotChallenged, false, true, 2},
        {QuestProgress::kStatusChallenged, false, true, 2},
        {QuestProgress::kStatusChallenged, true, true, 1},
        {QuestProgress::kStatusCleared, true, false, 1},
    };
    for (const Case& c : cases) {
        // Quest 1 is the one just won and 2 the one that follows it, so a result of 2 means the
        // player moved on and 1 means they stayed.
        const auto out = QuestProgress::afterBossWin(c.status, 1, 2, c.hasNextRow);
        EXPECT_EQ(out.firstClear, c.firstClear) << c.status;
        EXPECT_EQ(out.questId, c.quest) << c.status;
    }
    // A loss is recorded for a challenged quest but not for a cleared one, so losing a rematch
    // cannot take a cleared status back.
    EXPECT_TRUE(QuestProgress::storesLoss(QuestProgress::kStatusChallenged));
    EXPECT_FALSE(QuestProgress::storesLoss(QuestProgress::kStatusCleared));
}

// Boundary values of three small rules, with no scene or database needed.
TEST(QuestProgressRules, WaveSizeCountersAndAdvertInterval) {
    EXPECT_EQ(QuestProgress::ordinaryWaveSize(0, 1), 1);
    EXPECT_EQ(QuestProgress::ordinaryWaveSize(1, 1), 2);
    // The first two calls fit a plain sum of the arguments, 0 + 1 and 1 + 1. Here 5 + 5 has to
    // stop at the cap, however large the inputs are.
    EXPECT_EQ(QuestProgress::ordinaryWaveSize(5, 5), BattleLimits::kMaxWaveSize);
    EXPECT_EQ(QuestProgress::nextChangeId(7), 8);
    // The change counter wraps to 0 instead of ever reaching its limit, so ids stay non-negative
    // and cannot meet the -1 that the battle uses for no change under way.
    EXPECT_EQ(QuestProgress::nextChangeId(QuestProgress::kChangeCounterLimit - 1), 0);
    // The interval is reached, not passed: with an interval of 3, a count of 2 is too early and 3
    // is due.
    EXPECT_FALSE(QuestProgress::isInterstitialDue(2, 3.0f));
    EXPECT_TRUE(QuestProgress::isInterstitialDue(3, 3.0f));
}

// Drives the real battle scene on a headless stage. A test first writes the quest rows it needs,
// then calls enter() and advances frames with runUntil(), reading or setting the scene's fields in
// between. Rows have to be written before enter() if the new scene is to start from them.
class HubTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        // The tests read the front of the character vector and the party's leader, so at least one
        // character must exist before a battle is entered. When this assertion fails, the test
        // body is skipped but TearDown still runs, with stage_ still null.
        ASSERT_TRUE(WorkGacha::grantFirstCharacter());
        stage_ = std::make_unique<HeadlessStage>();
        auto* settings = engine::UserDefault::getInstance();
        // No review popup in the way of the battle.
        settings->setBoolForKey(SettingsKeys::kReviewRequested, true);
        // The quest id lives in a shared manager, so it is set here instead of relying on what
        // that manager happens to hold.
        BattleManager::getInstance()->setQuestId(1);
    }
    // Undoes SetUp in reverse: popups go while the stage still exists, and the game data of the
    // base fixture goes last.
    void TearDown() override {
        PopupManager::getInstance()->clear();
        stage_.reset();
        GameDataFixture::TearDown();
    }

    // Changes to the battle scene and runs one frame so that the change takes effect before the
    // scene is looked up. The pointer returned is owned by the scene graph and is good only until
    // the hub is replaced by the next one.
    SceneBattle* enter() {
        SceneManager::getInstance()->changeScene(SceneManager::SCENE_BATTLE);
        stage_->frames(1);
        return current();
    }
    // The battle is the first child of the running scene, not the scene itself. The result is null
    // when no scene runs, when it has no children or when that child is of another type, which
    // lets callers wait for a scene change by comparing pointers.
    static SceneBattle* current() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<SceneBattle*>(scene->getChildren().front());
    }
    // Frames until the condition holds; false after `limit` frames.
    bool runUntil(const std::function<bool()>& done, long limit) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // test after the loop catches a condition that the last allowed frame made true.
        for (long i = 0; i < limit; ++i) {
            if (done()) return true;
            stage_->frames(1);
        }
        return done();
    }
    // Replaces the stored progress of one quest. Deleting first leaves exactly one row, whether or
    // not there was one before.
    static void setQuestRow(int questId, int floor, int status) {
        execUser("DELETE FROM i_quest WHERE m_quest_id = " + std::to_string(questId));
        execUser("INSERT INTO i_quest (m_quest_id, floor_clear_count, clear_status) VALUES (" +
                 std::to_string(questId) + ", " + std::to_string(floor) + ", " + std::to_string(status) + ")");
        // The SQL above goes past the manager, so its instance is dropped and the next
        // getInstance() starts anew. Pointers taken from row() earlier must not be used after
        // this.
        IDataQuestManager::deleteInstance();
    }
    static const IData::Quest* row(int questId) { return IDataQuestManager::getInstance()->getQuest(questId); }
    // Taken from the master data, so the tests follow a change of the quest's length without
    // edits.
    static int floorCount() { return MDataTableQuestManager::getInstance()->getQuest(1)->floor_count; }

    std::unique_ptr<HeadlessStage> stage_;
};

// Starts one floor short of the count, so a single cleared wave reaches it. That wave must enable
// the button and store the floor, but must neither start a boss nor change the clear status.
TEST_F(HubTest, BossButtonStaysDisabledUntilTheLastFloorIsClearedAndTheFloorIsStored) {
    setQuestRow(1, floorCount() - 1, QuestProgress::kStatusNotChallenged);
    SceneBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->bossButton, nullptr);
    EXPECT_FALSE(battle->bossButton->getEnable());
    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));

    // Pressing it mid-wave does nothing while it is disabled.
    battle->requestBoss();
    EXPECT_TRUE(battle->bossRequested);  // the handler itself does not test the button
    // The request is taken back by hand. Left set, the end of this wave would turn it into a
    // pending boss, and the check of bossPending below would fail.
    battle->bossRequested = false;

    ASSERT_TRUE(runUntil([&] { return battle->floor == floorCount(); }, 30 * 120));
    EXPECT_TRUE(battle->bossButton->getEnable());
    EXPECT_FALSE(battle->bossPending);
    EXPECT_EQ(row(1)->floor_clear_count, floorCount());
    // Clearing floors alone does not count as a challenge; the status changes only with the boss,
    // as the next test shows.
    EXPECT_EQ(row(1)->clear_status, QuestProgress::kStatusNotChallenged);
}

// With the stored floor already at the count, the boss may be requested from the first wave on.
// The request is only noted at first: isBoss stays false until the wave in progress is over, and
// the stored status changes along with the boss start.
TEST_F(HubTest, BossRequestedMidWaveStartsTheBossOnlyAfterTheWave) {
    setQuestRow(1, floorCount(), QuestProgress::kStatusNotChallenged);
    SceneBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
    // The command menu waits out of sight until the boss.
    const float menuUpY = battle->battleMenu->getPositionY() + battle->battleMenu->getContentSize().height;
    EXPECT_FALSE(battle->battleMenu->isVisible());
    battle->requestBoss();
    EXPECT_FALSE(battle->isBoss);
    EXPECT_EQ(battle->bossButton->getAnimation(), PartsBossButton::kAnimationRequested);
    ASSERT_TRUE(runUntil([&] { return battle->isBoss; }, 30 * 120));
    EXPECT_TRUE(battle->bossPending);
    // The row was written as not challenged, so this value can only have come from the boss start.
    EXPECT_EQ(row(1)->clear_status, QuestProgress::kStatusChallenged);
    EXPECT_FALSE(battle->bossButton->isVisible());
    EXPECT_TRUE(battle->escapeButton->isVisible());
    // The slide takes several frames. Waiting for isUp() together with the end of the slide makes
    // the position below a final one, not one read on the way.
    ASSERT_TRUE(runUntil([&] { return battle->battleMenu->isUp() && !battle->battleMenu->isSliding(); }, 30));
    EXPECT_TRUE(battle->battleMenu->isVisible());
    EXPECT_FLOAT_EQ(battle->battleMenu->getPositionY(), menuUpY);
}

// Goes straight to the win instead of fighting: the boss flag and the state are set by hand and
// one frame handles the result. The first case gains the reward and moves to quest 2; the second,
// already cleared, gains nothing and stays on quest 1.
TEST_F(HubTest, FirstBossClearPaysAndMovesOnASecondPaysNothing) {
    const float reward = MDataTableCommonManager::getInstance()->getCommonParam(
        MDataTableCommonManager::kParamFirstBossClearDiamonds);
    // A reward of zero would make the two cases look alike, so it is ruled out first.
    ASSERT_GT(reward, 0.0f);
    struct Case {
        int status;
        int diamondsGained;
        int questAfter;
    };
    const Case cases[] = {
        {QuestProgress::kStatusChallenged, static_cast<int>(reward), 2},
        {QuestProgress::kStatusCleared, 0, 1},
    };
    for (const Case& c : cases) {
        // The first case leaves the manager on quest 2, so each pass has to select quest 1 again.
        BattleManager::getInstance()->setQuestId(1);
        setQuestRow(1, floorCount(), c.status);
        // After a first clear the next quest has its row already.
        if (c.status == QuestProgress::kStatusCleared)
            setQuestRow(2, 0, QuestProgress::kStatusNotChallenged);
        else
            execUser("DELETE FROM i_quest WHERE m_quest_id = 2");
        // The plain DELETE in the else branch does not drop the manager as setQuestRow does, so it
        // is dropped here for both branches.
        IDataQuestManager::deleteInstance();
        SceneBattle* battle = enter();
        ASSERT_NE(battle, nullptr);
        ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
        // Read just before the win, so the difference below holds only what the one frame paid,
        // not anything the wave gave earlier.
        const int diamonds = IDataTableUserManager::getInstance()->getDiamond();
        battle->isBoss = true;
        battle->battleState = SceneBattle::STATE_BOSS_WON;
        // This single frame pays, selects the quest, stores the cleared status and goes on to the
        // win animation, which is why all of it can be checked right after.
        stage_->frames(1);
        EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond() - diamonds, c.diamondsGained) << c.status;
        EXPECT_EQ(BattleManager::getInstance()->getQuestId(), c.questAfter) << c.status;
        EXPECT_EQ(row(1)->clear_status, QuestProgress::kStatusCleared);
        EXPECT_EQ(battle->battleState, SceneBattle::STATE_ANIMATION);
        // The win animation, the (absent) item popups, then a fresh hub.
        ASSERT_TRUE(runUntil([&] { return current() != battle; }, 30 * 10));
    }
}

// Escaping from a boss fight is used as the way to lose. The loss stores the challenged status and
// keeps the floors, so the next hub opens on ordinary waves with the boss button enabled at once.
TEST_F(HubTest, LosingKeepsTheQuestAndTheNextEntryStartsOnOrdinaryFloors) {
    setQuestRow(1, floorCount(), QuestProgress::kStatusNotChallenged);
    SceneBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
    // Stands in for the boss start, so that escape() is called from a boss fight without playing a
    // wave first.
    battle->isBoss = true;
    battle->escape();
    EXPECT_EQ(battle->battleState, SceneBattle::STATE_BOSS_LOST);
    // From here on the old pointer serves only for comparison, as its scene has been replaced.
    ASSERT_TRUE(runUntil([&] { return current() != battle; }, 30 * 10));
    SceneBattle* next = current();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(BattleManager::getInstance()->getQuestId(), 1);
    EXPECT_EQ(row(1)->clear_status, QuestProgress::kStatusChallenged);
    EXPECT_FALSE(next->isBoss);
    EXPECT_TRUE(next->bossButton->getEnable());
}

// Taps the same leader three times: before the first wave runs, in a running boss fight, and in a
// running ordinary wave. Only the last may change its state. That success also shows that the
// first two taps were turned down because of the battle's state, not because the leader could not
// be tapped at all.
TEST_F(HubTest, TapOutsideRunningOrInABossFightDoesNothing) {
    SceneBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    // The argument picks the side: false gives the player's leader, true the enemy's.
    auto* leader = dynamic_cast<PartsBattleCharacterObject*>(battle->getLeaderObject(false));
    ASSERT_NE(leader, nullptr);
    battle->tap(leader);  // still waiting for the first wave
    EXPECT_EQ(leader->objectState, OBJECT_STATE::WAIT);
    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
    // Only the flag changes while the state stays STATE_RUNNING, so the boss condition is tested
    // on its own.
    battle->isBoss = true;
    battle->tap(leader);
    EXPECT_EQ(leader->objectState, OBJECT_STATE::WAIT);
    battle->isBoss = false;
    battle->tap(leader);
    EXPECT_EQ(leader->objectState, OBJECT_STATE::TAP);
}

// Checks the side-specific calls against the general one. initAbility fills a local list from a
// party and its leader, then initEnemyAbility and initPlayerAbility fill the scene's lists, and
// the results have to agree. The player's leader must match the stored leader character, the
// enemy's leader is simply the first enemy.
TEST_F(HubTest, LeadersAndPartyWideAbilitiesUnderTheScreensOwnNames) {
    SceneBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
    // front() on an empty vector is undefined, so this has to stop the test.
    ASSERT_FALSE(battle->enemies.empty());
    PartsBattleObject* leader = battle->getLeaderObject(false);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->characterId, IDataTableCharacterManager::getInstance()->getLeaderCharacter()->m_character_id);
    EXPECT_EQ(battle->getLeaderObject(true), battle->enemies.front());

    // Compares in order and only by value and detailType; the other fields of an ability are not
    // looked at.
    auto sameAbilities = [](const std::vector<AbilityData>& a, const std::vector<AbilityData>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].value != b[i].value || a[i].detailType != b[i].detailType) return false;
        return true;
    };
    std::vector<AbilityData> enemySide;
    battle->initAbility(enemySide, battle->enemies, battle->getLeaderObject(true));
    // Emptied first, so the comparison sees only what the next call puts in.
    battle->enemySceneAbilities.clear();
    battle->initEnemyAbility();
    EXPECT_TRUE(sameAbilities(battle->enemySceneAbilities, enemySide));
    // The player's side adds the owned items' abilities after the party's own.
    std::vector<AbilityData> party;
    battle->initAbility(party, battle->players, leader);
    battle->playerSceneAbilities.clear();
    battle->initPlayerAbility();
    // The resize below cuts off the item abilities at the end, for example 5 entries down to the
    // party's 3. Were the list shorter than the party's, resize would instead fill it up with
    // default entries, so that is excluded here.
    ASSERT_GE(battle->playerSceneAbilities.size(), party.size());
    battle->playerSceneAbilities.resize(party.size());
    EXPECT_TRUE(sameAbilities(battle->playerSceneAbilities, party));
}

// Follows one change through its stages: queued without a member object, taken up by the running
// step, held in STATE_ACTION until the scheduled callback fires, then carried out and removed from
// the queue.
TEST_F(HubTest, ImmediatePartyAdditionWaitsForTheDeferredChangeState) {
    int iid = 0;
    ASSERT_TRUE(IDataTableCharacterManager::getInstance()->insertCharacter(
        IDataTableCharacterManager::getInstance()->getCharacterVector().front().m_character_id, &iid, 1));
    SceneBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
    const size_t partySize = battle->players.size();
    // The index equals the party size, one past the last member, so this adds a member instead of
    // replacing one. The party must therefore end one larger.
    battle->setChangePlayer(static_cast<int>(partySize), iid, true, false);
    ASSERT_EQ(battle->changes.size(), 1u);
    EXPECT_EQ(battle->changes.front().member, nullptr);

    // The running step takes the change up; its state waits for the one-shot callback.
    battle->active(0.0f);
    EXPECT_EQ(battle->currentChangeId, battle->changes.front().id);
    EXPECT_EQ(battle->battleState, SceneBattle::STATE_ACTION);
    EXPECT_TRUE(battle->isScheduled(SceneBattle::kChangeKey));
    // The comparison is >= because the battle may already have gone past STATE_CHANGE_WAIT when it
    // is looked at.
    ASSERT_TRUE(runUntil([&] { return battle->battleState >= SceneBattle::STATE_CHANGE_WAIT; }, 2));
    ASSERT_TRUE(runUntil([&] { return battle->changes.empty(); }, 30 * 12));
    // -1 stands for no change under way. It must be restored, along with STATE_RUNNING, for the
    // battle to continue.
    EXPECT_EQ(battle->currentChangeId, -1);
    EXPECT_EQ(battle->players.size(), partySize + 1);
    EXPECT_EQ(battle->battleState, SceneBattle::STATE_RUNNING);
}

// An ailment keeps a raw pointer to the character that caused it. Here the enemies' anger points
// at one party member and a comrade's cover at another; both sources are then swapped out, and
// every pointer to them must have become null before their objects are freed.
TEST_F(HubTest, AProvokerAndAProtectorSwappedOutLeaveNoReferenceAndTheFightGoesOn) {
    auto* characters = IDataTableCharacterManager::getInstance();
    const int masterId = characters->getCharacterVector().front().m_character_id;
    // Three in the party, two on the bench to swap in.
    std::vector<int> bench;
    // The four new characters join the one from SetUp, which makes five. The last two, i = 2 and i
    // = 3, go to the bench, leaving the three fielded members that are asserted below.
    for (int i = 0; i < 4; ++i) {
        int iid = 0;
        ASSERT_TRUE(characters->insertCharacter(masterId, &iid, 1));
        if (i >= 2) bench.push_back(iid);
    }
    for (int iid : bench)
        execUser("UPDATE i_character SET character_order = 0 WHERE i_character_id = " + std::to_string(iid));
    SceneBattle* battle = enter();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(runUntil([&] { return battle->battleState == SceneBattle::STATE_RUNNING; }, 300));
    ASSERT_EQ(battle->players.size(), 3u);
    PartsBattleObject* provoker = battle->players[0];
    PartsBattleObject* protector = battle->players[1];
    PartsBattleObject* covered = battle->players[2];
    // The record ids are taken while both objects are alive, because after the swap the pointers
    // can neither be read nor meaningfully compared.
    const int provokerId = static_cast<PartsBattleCharacterObject*>(provoker)->iCharacterId;
    const int protectorId = static_cast<PartsBattleCharacterObject*>(protector)->iCharacterId;
    // The wave outlasts the swap, so its anger is still read after the provoker is gone.
    ASSERT_FALSE(battle->enemies.empty());
    for (PartsBattleObject* e : battle->enemies) {
        e->maxHpBase = e->hp = 1000000;
        e->addStatusBug(static_cast<int>(SKILL_DETAIL_TYPE::ANGER), 100, 60.0f, provoker);
    }
    // The cover sits on the member who stays, so the ailment outlives its source and can be
    // examined afterwards.
    covered->addStatusBug(static_cast<int>(SKILL_DETAIL_TYPE::COVER), 100, 60.0f, protector);
    // Both changes are queued before any frame runs, so the wait below covers two changes in a
    // row. Indexes 0 and 1 are occupied, so each one replaces a member.
    battle->setChangePlayer(0, bench[0], false, false);
    battle->setChangePlayer(1, bench[1], false, false);
    ASSERT_TRUE(runUntil([&] { return battle->changes.empty(); }, 30 * 40));
    // The two are freed now (a joining member may even take their memory): compare by record.
    std::vector<int> fielded;
    for (PartsBattleObject* p : battle->players)
        fielded.push_back(static_cast<PartsBattleCharacterObject*>(p)->iCharacterId);
    EXPECT_EQ(std::count(fielded.begin(), fielded.end(), provokerId), 0);
    EXPECT_EQ(std::count(fielded.begin(), fielded.end(), protectorId), 0);
    for (PartsBattleObject* e : battle->enemies) {
        const auto* anger = e->getStatusBug(SKILL_DETAIL_TYPE::ANGER);
        // An anger that has ended by now is fine; one that is still there must have lost its
        // source. The cover below is held to more: it must still exist, or its pointer would go
        // unchecked.
        if (anger) {
            EXPECT_EQ(anger->source, nullptr);
        }
    }
    const auto* cover = covered->getStatusBug(SKILL_DETAIL_TYPE::COVER);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->source, nullptr);

    // Turns, the ailment icons and the next waves all run on without the two.
    stage_->frames(30 * 3);
    // The enemies were given a million hit points to survive the swap; with 1 left, the wave can
    // end within the frame limit.
    for (PartsBattleObject* e : battle->enemies) e->hp = 1;
    const int wavesBefore = battle->floor;
    ASSERT_TRUE(runUntil([&] { return battle->floor > wavesBefore || battle->isBoss; }, 30 * 120))
        << "no wave was cleared after the swap";
    // Each swap exchanged one member for one, so the party size is unchanged.
    EXPECT_EQ(battle->players.size(), 3u);
}

// What the shop took for the pieces of shop items in a report's items: the offers' base prices
// read from the readable master data, each piece at the price its predecessors raised.
int diamondsSpentInShop(const nlohmann::json& items) {
    std::ifstream data(std::string(MARBLEWISP_SOURCE_DIR) + "/data/mdata_en.sql");
    std::stringstream text;
    text << data.rdbuf();
    const std::string sql = text.str();
    // Matches the SQL text itself: a quoted number, the literal '%d', then an unquoted number. The
    // first group is the base price, the second the id from which the shop item id is derived. It
    // relies on the column order and spacing of the file; without a match nothing is counted as
    // spent.
    const std::regex offer("'([0-9]+)', '%d', ([0-9]+), '");
    int spent = 0;
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), offer); it != std::sregex_iterator(); ++it) {
        const int base = std::stoi((*it)[1]);
        const int itemId = MDataTableItemManager::getShopItemId(std::stoi((*it)[2]));
        // An item held three times adds the prices for 0, 1 and 2 already owned, since each
        // purchase raises the next price. Items that belong to no offer add nothing.
        for (const auto& item : items)
            if (item["mid"].get<int>() == itemId)
                for (int owned = 0; owned < item["count"].get<int>(); ++owned)
                    spent += WorkShop::calculatePrice(base, owned);
    }
    return spent;
}

// A new player's hour through touches only: the tutorial, farming, the first boss beaten,
// missions claimed.
TEST(HubBotRun, AnHourOfBotPlayBeatsTheFirstBossAndClaimsMissions) {
    // A fresh directory makes the run start as a new player and keeps its saved data apart from
    // other runs.
    TempDataDir dir;
    const std::string report = dir.path() + "/report.json";
    // The game runs as a process of its own and its output is discarded, so the test can judge it
    // only by the exit status, the report and the settings file.
    const std::string command = std::string(MARBLEWISP_GAME_EXE) + " --headless --bot --seconds 3600 --seed 7 --data-dir " +
                                dir.path() + " --report " + report + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(report);
    ASSERT_TRUE(in.good());
    const nlohmann::json run = nlohmann::json::parse(in);
    EXPECT_EQ(run["scene"], 0);
    // The new player went through the whole tutorial first, levelling up as it asked.
    std::ifstream settingsFile(dir.path() + "/UserDefault.json");
    const nlohmann::json settings = nlohmann::json::parse(settingsFile, nullptr, false);
    // A missing key yields the default 0.0 and so fails the comparison.
    EXPECT_EQ(settings.value(SettingsKeys::kTutorialDone, 0.0), 1.0);
    EXPECT_EQ(settings.value(SettingsKeys::kTutorialStep, 0.0), 15.0);
    EXPECT_EQ(run["bot"]["tutorialSteps"].get<int>(), 15);
    EXPECT_GE(run["bot"]["levelUps"].get<int>(), 1);
    // Besides being checked itself, this count sets the allowance for diamond drops further down.
    const int defeated = run["records"]["1"].get<int>();
    EXPECT_GT(defeated, 0);
    EXPECT_GT(run["records"]["6"].get<int>(), 0);   // taps
    EXPECT_GT(run["user"]["coin"].get<int>(), 0);
    EXPECT_GE(run["records"]["8"].get<int>(), 1);   // a boss beaten
    EXPECT_GT(run["quest"]["id"].get<int>(), 1);    // moved on along the main line
    // Starting 500, a 30 login bonus, 50 for the first clear and diamond drops (3% on a third of
    // the deaths, so about 1%; a tenth is far above): the rest came from mission claims.
    const int withoutClaims = 500 + 30 + 50 + defeated / 10;
    // Draws spend at least 5000 / 11 a character; the shop what its prices say.
    const long drawn = run["bot"]["draws"].get<long>();
    EXPECT_GT(drawn, 0);
    // What the player still holds, plus what went on draws and in the shop, must exceed all that
    // could be had without claims. With 300 defeated, that bound is 500 + 30 + 50 + 30 = 610. The
    // draw term multiplies before it divides: 11 draws count as 5000 and a single one as 454, so
    // rounding loses less than one diamond in total.
    EXPECT_GT(run["user"]["diamond"].get<long>() + drawn * 5000 / 11 + diamondsSpentInShop(run["items"]), withoutClaims);
    EXPECT_FALSE(run["missions"].empty()) << "no mission reward was claimed";
}

}  // namespace
