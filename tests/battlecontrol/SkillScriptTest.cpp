/*
 * Plays skills from their start to their end and checks whom they hit, when they report back and
 * when a use object may be handed out again. A SkillNormal keeps its rows in details, counts what
 * is still playing in pendingCount, and goes through isReturning to isFinished. Whole uses are
 * advanced with engineUntil(), which does not step the battle, so no gauge fills and starts
 * another turn in between. Uses made with make_shared are fresh, whereas SkillNormal::use() may
 * return one that was used before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "ControlFixture.h"
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"
#include "Csb/SceneBattle/PartsSkillEffect.h"
#include "Csb/SceneBattle/Skill/SkillDetailSet.h"
#include "Csb/SceneBattle/Skill/SkillDetailSetFactory.h"
#include "Csb/SceneBattle/Skill/SkillNormal.h"
#include "Database/MDataManager/MDataTableSkillManager.h"

namespace battlecontrol_test {
namespace {

using T = SKILL_DETAIL_TYPE;
using SkillScriptTest = ControlFixture;

// Looks at direct children only. An effect on one target is therefore counted on that target, and
// a screen effect on battle_.
int effectsOn(engine::Node* node) {
    int n = 0;
    for (engine::Node* child : node->getChildren())
        if (dynamic_cast<PartsSkillEffect*>(child)) ++n;
    return n;
}

TEST_F(SkillScriptTest, ThreeRowsReportBackOnceAndOnlyWhenBlocking) {
    for (const bool boss : {true, false}) {
        SCOPED_TRACE(boss ? "boss fight" : "ordinary fight");
        PartsBattleCharacterObject* user = fieldParty(1, 10);
        addEnemy(10);
        battle_->isBoss = boss;
        battle_->battleState = BattleBase::STATE_RUNNING;
        auto use = std::make_shared<SkillNormal>(kSkillThreeRows, 1, user, true);
        ASSERT_EQ(use->details.size(), 3u);
        int done = 0;
        // Set before run(): only a blocking use calls the callback, which is why the final count
        // differs between the two fights.
        use->isBlocking = boss;
        use->run([&done] { ++done; });
        // The rows' animations outlast the attack action; nothing reports before the step back.
        ASSERT_TRUE(engineUntil([&] { return use->isReturning; }));
        EXPECT_EQ(done, 0);
        // Each row has already seen its own animations end by the time the user steps back.
        for (const auto& d : use->details) EXPECT_EQ(d->pendingCount, 0);
        ASSERT_TRUE(engineUntil([&] { return use->isFinished; }));
        // One more second of frames would bring a second report to light if a use called back
        // twice.
        stage_->frames(30);
        EXPECT_EQ(done, boss ? 1 : 0);
        EXPECT_EQ(user->objectState, OBJECT_STATE::WAIT);
    }
    EXPECT_EQ(assertionReports(), 0);
}

TEST_F(SkillScriptTest, AReflectedStrikeHitsItsUserAndPlaysOnTheUser) {
    PartsBattleCharacterObject* user = fieldParty(1, 30);
    PartsBattleEnemyObject* enemy = addEnemy(10);
    enemy->addStatusBug(static_cast<int>(T::REFLECT_ATTACK), 100, 60.0f, nullptr);
    const int userHp = user->hp;
    const int enemyHp = enemy->hp;
    auto use = std::make_shared<SkillNormal>(kSkillStrike, 1, user, false);
    use->run([] {});
    // Waiting for the effect on the user, not on the enemy, is the point: the reflected strike
    // moves both its picture and its damage there.
    ASSERT_TRUE(engineUntil([&] { return effectsOn(user) > 0; }));
    EXPECT_EQ(effectsOn(enemy), 0);
    EXPECT_LT(user->hp, userHp);
    EXPECT_EQ(enemy->hp, enemyHp);
    ASSERT_TRUE(engineUntil([&] { return use->isFinished; }));
}

TEST_F(SkillScriptTest, AScreenEffectOnEndLandsOnEveryTargetOnlyWhenItEnds) {
    PartsBattleCharacterObject* user = fieldParty(1, 30);
    PartsBattleEnemyObject* a = addEnemy(10);
    PartsBattleEnemyObject* b = addEnemy(10);
    const int hpA = a->hp;
    const int hpB = b->hp;
    auto use = std::make_shared<SkillNormal>(kSkillScreenOnEnd, 1, user, false);
    use->run([] {});
    // One effect on the battle serves both enemies. Their hp is read while it still plays and must
    // be untouched.
    ASSERT_TRUE(engineUntil([&] { return effectsOn(battle_) == 1; }));
    EXPECT_EQ(a->hp, hpA);
    EXPECT_EQ(b->hp, hpB);
    // The effect's removal marks the end of its animation, and the damage has to be in place by
    // then.
    ASSERT_TRUE(engineUntil([&] { return effectsOn(battle_) == 0; }));
    EXPECT_LT(a->hp, hpA);
    EXPECT_LT(b->hp, hpB);
    ASSERT_TRUE(engineUntil([&] { return use->isFinished; }));
}

TEST_F(SkillScriptTest, AMissShowsMissAndNeverRollsThePanic) {
    PartsBattleCharacterObject* user = fieldParty(1, 30);
    PartsBattleEnemyObject* enemy = addEnemy(10);
    // A panic that always strikes would send the use at the user's own side.
    user->addStatusBug(static_cast<int>(T::PANIC), 100, 60.0f, nullptr);
    const int enemyHp = enemy->hp;
    // The infliction shows its own effect; only later ones would come from a panic roll.
    std::set<engine::Node*> before;
    for (engine::Node* child : user->getChildren()) before.insert(child);
    // The predicate below runs once per frame, so a lasting effect would be counted many times.
    // Only the difference between zero and more than zero matters.
    int panicEffects = 0;
    auto use = std::make_shared<SkillNormal>(kSkillAlwaysMiss, 1, user, false);
    use->run([] {});
    ASSERT_TRUE(engineUntil([&] {
        for (engine::Node* child : user->getChildren())
            if (child->getName() == "PartsEffePanic" && !before.count(child)) ++panicEffects;
        return use->isFinished;
    }));
    EXPECT_EQ(panicEffects, 0);
    EXPECT_EQ(enemy->hp, enemyHp);
    EXPECT_EQ(effectsOn(enemy), 0);
}

TEST_F(SkillScriptTest, ARowOfRateZeroLandsAboutOnceInAHundred) {
    PartsBattleCharacterObject* user = fieldParty(1, 30);
    PartsBattleEnemyObject* enemy = addEnemy(10);
    const std::vector<MData::SkillDetailSet> rows = MDataTableSkillManager::getInstance()->getSkillDetailSet(kSkillRateZero);
    ASSERT_EQ(rows.size(), 1u);
    int landed = 0;
    int reports = 0;
    // A chance of one in a hundred gives about 30 landings in 3000 runs. The limits of 10 and 60
    // leave several standard deviations (about 5.4 each) on both sides.
    constexpr int kRuns = 3000;
    for (int i = 0; i < kRuns; ++i) {
        auto row = SkillDetailSetFactory::createSkillDetail(kSkillRateZero, 1, &rows[0], user);
        ASSERT_TRUE(row);
        // Filled afresh on each pass, so a value below 3 can only come from this pass's row
        // pushing the gauge back.
        enemy->atbGage = 3.0f;
        // A landed row calls back after its pass is over. The callback refers to reports, which
        // must outlive those animations; the 90 frames after the loop see to that.
        row->run([&reports] { ++reports; }, MDataTableSkillManager::getInstance()->getSkill(kSkillRateZero));
        if (enemy->atbGage < 3.0f) ++landed;
    }
    EXPECT_GT(landed, 10);
    EXPECT_LT(landed, 60);
    // A row without a target reports back at once; the others once their animation ends.
    EXPECT_EQ(reports, kRuns - landed);
    // Three seconds let the animations of the landed rows end. With 30 landings, for example, 2970
    // reports would be in before this and the last 30 would follow here.
    stage_->frames(90);
    EXPECT_EQ(reports, kRuns);
}

TEST_F(SkillScriptTest, AKeptUseRunsAgainAsNewAndNeverWhileAnotherHoldsIt) {
    PartsBattleCharacterObject* user = fieldParty(1, 30);
    // The first strike finds no target, the later ones land.
    SkillNormal* kept = nullptr;
    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        // Turn 0 has no enemy at all, so the use must also finish and become free again when it
        // hits nothing.
        PartsBattleEnemyObject* enemy = turn > 0 ? addEnemy(10) : nullptr;
        const int hp = enemy ? enemy->hp : 0;
        auto use = SkillNormal::use(kSkillStrike, 1, user, false);
        // kept only serves to compare addresses. The shared pointer of the previous turn went out
        // of scope at the end of that turn, which freed the object for this one.
        if (kept) {
            EXPECT_EQ(use.get(), kept);
        }
        kept = use.get();
        // A use that comes back must carry no flag over from its last run; otherwise the wait for
        // isFinished below would end at once.
        EXPECT_FALSE(use->isStarted || use->isFinished || use->isReturning);
        // While use is still held, a second request must get another object, or two callers would
        // share one state.
        auto other = SkillNormal::use(kSkillStrike, 1, user, false);
        EXPECT_NE(other.get(), use.get());
        other.reset();
        use->run([] {});
        ASSERT_TRUE(engineUntil([&] { return use->isFinished; }));
        if (enemy) {
            EXPECT_LT(enemy->hp, hp);
        }
        EXPECT_EQ(user->objectState, OBJECT_STATE::WAIT);
    }
    EXPECT_EQ(assertionReports(), 0);
}

TEST_F(SkillScriptTest, AUseLetGoWhileItsRowsPlayHearsNothingFromThemAndWaitsForThem) {
    PartsBattleCharacterObject* user = fieldParty(1, 30);
    addEnemy(10);
    auto use = SkillNormal::use(kSkillThreeRows, 1, user, false);
    SkillNormal* first = use.get();
    use->run([] {});
    // The attack and the three rows play; then the figure's end of play goes elsewhere.
    ASSERT_TRUE(engineUntil([&] { return use->pendingCount == 4; }));
    // The user's attack no longer tells the use that it ended, so one of the four awaited ends
    // never arrives.
    user->forgetAttack();
    use.reset();
    // Nobody holds the first use now, but its rows are still playing, so it must not be handed out
    // yet.
    auto meanwhile = SkillNormal::use(kSkillThreeRows, 1, user, false);
    EXPECT_NE(meanwhile.get(), first);
    ASSERT_TRUE(engineUntil([&] { return effectsOn(user) == 0 && effectsOn(battle_) == 0; }));
    stage_->frames(30);
    // The count is still 4 although all effects are gone: ends that arrive after the use was let
    // go are not taken off. Reading through first relies on the object being kept alive for reuse.
    EXPECT_EQ(first->pendingCount, 4);
    auto later = SkillNormal::use(kSkillThreeRows, 1, user, false);
    EXPECT_EQ(later.get(), first);
    // Running to the end shows that the leftover count of 4 was dropped, since a use that kept it
    // would go on waiting.
    later->run([] {});
    ASSERT_TRUE(engineUntil([&] { return later->isFinished; }));
}

TEST_F(SkillScriptTest, TheFactoryMapsEveryDetailTypeAndRefusesTheRest) {
    struct Case {
        int type;
        bool made;
    };
    // Most pairs test the edge of a run of known types: 21 is made and 22 refused, and likewise 33
    // and 34, 48 and 49, 61 and 62, 89 and 90. The negative type -1 is made too.
    const Case cases[] = {{-1, true}, {0, true},  {1, true},  {2, true},  {21, true}, {22, false},
                          {30, true}, {33, true}, {34, false}, {40, true}, {48, true}, {49, false},
                          {50, true}, {51, true}, {60, true}, {61, true}, {62, false}, {80, true},
                          {81, true}, {82, true}, {89, true}, {90, false}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(SkillDetailSetFactory::createForType(c.type) != nullptr, c.made);
    }
    execMaster("INSERT INTO m_skill_detail (id, name, log_text, type, value, value2, duration) VALUES "
               "(9190, 'Odd', '', 70, 0, 0, 0)");
    // Detail 9190 exists in the master data, so it is its type 70 that gets refused. The null user
    // shows that the refusal comes before a user is needed.
    const MData::SkillDetailSet row{9190, kSkillStrike, 9190, 100, 1, 1, 0};
    EXPECT_FALSE(SkillDetailSetFactory::createSkillDetail(kSkillStrike, 1, &row, nullptr));
    EXPECT_EQ(errorCount("function:createSkillDetail"), 1);
}

}  // namespace
}  // namespace battlecontrol_test
