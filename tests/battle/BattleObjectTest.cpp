/*
 * Exercises a single battle object: stats, gauge and turns, ailments, damage and healing, target
 * and skill choice, and its moves. Gauge tests call update() directly with a chosen time step,
 * while moves need the stage to run. A turn of an object that is not on auto shows up as a new
 * entry in gaugesAtCommand, so tests compare its size before and after. Objects are mostly created
 * at level 8, which gives 100 HP, attack and defence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "BattleFixture.h"
#include "Common/Random.h"
#include "Csb/SceneBattle/PartsGage.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"

namespace battle_test {
namespace {

using T = SKILL_DETAIL_TYPE;
// At this step a gauge with a limit of 3.0 fills in 90 updates.
constexpr float kFrame = 1.0f / 30.0f;

// Sets only the fields the tests depend on; all rows share one id, so they are told apart by
// category and attribute.
MData::Skill skillRow(SKILL_TYPE_2 category, SKILL_ATTRIBUTE attribute) {
    MData::Skill s;
    s.id = 500;
    s.category = static_cast<int>(category);
    s.attribute = static_cast<int>(attribute);
    return s;
}

PartsBattleObject::Skill slot(SKILL_TYPE_2 category, SKILL_ATTRIBUTE attribute, int uses, int level = 1) {
    PartsBattleObject::Skill s;
    // Assigns just the base part, so the slot's own fields are kept and must be filled in below.
    static_cast<MData::Skill&>(s) = skillRow(category, attribute);
    s.uses = s.maxUses = uses;
    s.level = level;
    return s;
}

using BattleObjectTest = BattleFixture;

TEST_F(BattleObjectTest, FirstStatusFillsHpAndGaugeAndALaterLevelKeepsThem) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    EXPECT_EQ(o->maxHpBase, 100);
    EXPECT_EQ(o->atk, 100);
    EXPECT_EQ(o->def, 100);
    EXPECT_EQ(o->speedLimit, kSpeed);
    EXPECT_EQ(o->elementType, ELEMENT_TYPE::FIRE);
    EXPECT_EQ(o->hp, static_cast<int>(o->getMaxHP()));
    // The starting gauge is not a fixed number, so only its range is checked: from 0 to just under
    // the limit.
    EXPECT_GE(o->atbGage, 0.0f);
    EXPECT_LT(o->atbGage, kSpeed);
    EXPECT_TRUE(o->isStatusInitialized);

    // Leaves 70 of 100 HP. Level 10 raises the stats to (10 + 2)^2 = 144, but HP must still read
    // 70 afterwards.
    o->damage(30);
    const float gauge = o->atbGage;
    o->initStatus(10, false);  // a level-up: stats again, HP and gauge kept
    EXPECT_EQ(o->atk, 144);
    EXPECT_EQ(o->hp, 70);
    EXPECT_EQ(o->atbGage, gauge);

    // The refill goes to the maximum of level 10, the level the object keeps, and not to the 49 of
    // level 5.
    o->initStatus(5, true);  // a lower level only refills
    EXPECT_EQ(o->level, 10);
    EXPECT_EQ(o->atk, 144);
    EXPECT_EQ(o->hp, 144);
}

TEST_F(BattleObjectTest, AGaugePassingTheLimitIsClampedBeforeTheTurn) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    o->isAuto = false;
    // 2.95 + 0.2 is 3.15, past the limit of 3.0. The gauge recorded by openCommand shows that the
    // clamp comes before the turn.
    o->atbGage = 2.95f;
    o->update(0.2f);
    ASSERT_EQ(battle_->gaugesAtCommand.size(), 1u);
    EXPECT_EQ(battle_->gaugesAtCommand[0], kSpeed);
    EXPECT_EQ(battle_->commandObject, o);

    // On auto the turn runs and empties the gauge.
    ProbeObject* a = battle_->add(kWind, false, 8);
    // One frame takes 2.99 to about 3.02. The object is still on auto, so its turn must not add an
    // entry to gaugesAtCommand.
    a->atbGage = 2.99f;
    a->update(kFrame);
    EXPECT_EQ(a->atbGage, 0.0f);
    EXPECT_EQ(battle_->gaugesAtCommand.size(), 1u);
}

// The plain case needs 3.0 * 30 = 90 frames. Doubled speed halves that and paralysis at half speed
// doubles it. The -50 % modifier is limited to -20 %, so that case takes 90 / 0.8 = 112.5, rounded
// up to 113.
TEST_F(BattleObjectTest, FramesUntilTheTurnFollowSpeedAndParalysis) {
    const struct {
        const char* name;
        float speedBuff;   // skill modifier percent
        bool paralysed;    // value 0: slowed, never loses the turn
        int frames;
    } cases[] = {{"plain", 0.0f, false, 90}, {"speed +100 %", 100.0f, false, 45}, {"paralysis", 0.0f, true, 180},
                 {"speed -50 %", -50.0f, false, 113}};
    for (const auto& c : cases) {
        ProbeObject* o = battle_->add(kFire, false, 8);
        o->isAuto = false;
        o->atbGage = 0.0f;
        // The effects last 1000 seconds, far longer than the 1000 frames the loop may run, so none
        // ends during the count.
        if (c.speedBuff != 0.0f) o->addBuff(T::SPEED, BUFF_TYPE::SKILL, c.speedBuff, 1000.0f, 1);
        if (c.paralysed) o->addStatusBug(static_cast<int>(T::PARALYSIS), 0, 1000.0f, nullptr);
        // The turn of the case before opened the menu, so it is closed again here.
        battle_->isCommandOpen = false;
        const size_t before = battle_->gaugesAtCommand.size();
        int frames = 0;
        // The cap ends the loop if the gauge never fills; the frame check below then fails instead
        // of the test hanging.
        while (battle_->gaugesAtCommand.size() == before && frames < 1000) {
            o->update(kFrame);
            ++frames;
        }
        // Summing 1/30 in float may need one frame more than the exact count.
        EXPECT_NEAR(frames, c.frames, 1) << c.name;
    }
}

// For sleep, panic and paralysis the value is the chance in percent of losing the turn, so 100 and
// 0 make the outcome certain. Poison and regeneration leave the turn alone and change HP by 10,
// from 50 to 40 or 60.
TEST_F(BattleObjectTest, TurnStartAilments) {
    const struct {
        T type;
        int value;
        bool turnTaken;
        bool recordKept;
    } cases[] = {
        {T::SLEEP, 100, false, true},      {T::SLEEP, 0, true, false},  // a failed roll wakes it
        {T::PANIC, 100, false, true},      {T::PANIC, 0, true, false},
        {T::PARALYSIS, 100, false, true},  {T::PARALYSIS, 0, true, true},  // paralysis stays
        {T::POISON, 10, true, true},       {T::REGENERATION, 10, true, true},
    };
    for (const auto& c : cases) {
        ProbeObject* o = battle_->add(kFire, false, 8);
        o->isAuto = false;
        o->addStatusBug(static_cast<int>(c.type), c.value, 100.0f, nullptr);
        // Makes room for regeneration to show. It also proves that damage() alone does not wake a
        // sleeper, since the sleep record at 100 is expected to stay.
        o->damage(50);
        battle_->isCommandOpen = false;
        const size_t before = battle_->gaugesAtCommand.size();
        o->atbGage = 2.99f;
        o->update(kFrame);
        const bool taken = battle_->gaugesAtCommand.size() > before;
        EXPECT_EQ(taken, c.turnTaken) << static_cast<int>(c.type) << " at " << c.value;
        // A lost turn still costs the whole gauge, so the object has to fill it again from zero.
        if (!taken) {
            EXPECT_EQ(o->atbGage, 0.0f);
        }
        EXPECT_EQ(o->getStatusBug(c.type) != nullptr, c.recordKept) << static_cast<int>(c.type);
        const int expectedHp = c.type == T::POISON ? 40 : c.type == T::REGENERATION ? 60 : 50;
        EXPECT_EQ(o->hp, expectedHp) << static_cast<int>(c.type);
    }
}

TEST_F(BattleObjectTest, PoisonThatKillsEndsTheTurnAndRegenerationDoesNotRevive) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    o->isAuto = false;
    // 5 HP are left, so the poison of 10 kills. If regeneration still ran after that, its 50 would
    // bring the object back, which the checks below rule out.
    o->damage(95);
    o->addStatusBug(static_cast<int>(T::POISON), 10, 100.0f, nullptr);
    o->addStatusBug(static_cast<int>(T::REGENERATION), 50, 100.0f, nullptr);
    o->atbGage = 2.99f;
    o->update(kFrame);
    EXPECT_TRUE(o->isDead());
    EXPECT_EQ(o->hp, 0);
    EXPECT_EQ(o->atbGage, 0.0f);
    EXPECT_TRUE(o->statusBugs.empty());
    EXPECT_TRUE(battle_->gaugesAtCommand.empty());
}

// The second hit of 250 finds only 60 HP, so 60 is what onDamage gets. The death is counted once
// and the battle is asked to check the enemy side.
TEST_F(BattleObjectTest, DamageReportsOnlyTheHpLostAndDeathClearsSkillEffects) {
    ProbeObject* o = battle_->add(kFire, true, 8);
    o->addBuff(T::ATK, BUFF_TYPE::SKILL, 30.0f, 10.0f, 5);
    o->addBuff(T::ATK, BUFF_TYPE::SCENE_ABILITY, 10.0f, 100.0f, -1);
    o->addStatusBug(static_cast<int>(T::SLEEP), 50, 10.0f, nullptr);
    o->damage(40);
    o->damage(250);
    EXPECT_EQ(o->dealt, (std::vector<int>{40, 60}));
    EXPECT_EQ(o->hp, 0);
    EXPECT_TRUE(o->isDead());
    EXPECT_EQ(o->deaths, 1);
    EXPECT_EQ(battle_->deadChecks, std::vector<bool>{true});
    EXPECT_TRUE(o->statusBugs.empty());
    // Death removes the SKILL modifier and the ailment, but the modifier from a scene ability
    // stays.
    ASSERT_EQ(o->buffs.size(), 1u);
    EXPECT_EQ(o->buffs[0].buffType, BUFF_TYPE::SCENE_ABILITY);

    // Dead: only reset brings it back.
    o->damage(10);
    o->heal(10);
    o->setObjectState(OBJECT_STATE::WAIT);
    EXPECT_EQ(o->dealt.size(), 2u);
    EXPECT_EQ(o->hp, 0);
    EXPECT_TRUE(o->isDead());
    // Time passing must not fill the gauge of a dead object.
    o->update(kFrame);
    EXPECT_EQ(o->atbGage, 0.0f);

    // The second argument becomes the new gauge value; HP returns to the maximum.
    o->reset(0.0f, 1.5f);
    EXPECT_EQ(o->objectState, OBJECT_STATE::WAIT);
    EXPECT_EQ(o->hp, 100);
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(o->atbGage, 1.5f);
}

TEST_F(BattleObjectTest, HealCapsAtMaximumAndGaugePushBackIsClamped) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    o->damage(30);
    o->heal(10);
    EXPECT_EQ(o->hp, 80);
    o->heal(1000);
    EXPECT_EQ(o->hp, 100);
    // Raising the maximum does not heal by itself; HP reaches 150 only with the next heal.
    o->addBuff(T::MAX_HP, BUFF_TYPE::SKILL, 50.0f, 10.0f, 3);
    EXPECT_FLOAT_EQ(o->getMaxHP(), 150.0f);
    o->heal(1000);
    EXPECT_EQ(o->hp, 150);

    o->atbGage = 2.0f;
    // 2.0 - 3.0 would be -1.0, so the gauge stops at 0.
    o->atbDamage(3.0f);
    EXPECT_EQ(o->atbGage, 0.0f);
    o->atbDamage(-10.0f);  // a negative push moves the gauge forward, up to the limit
    EXPECT_EQ(o->atbGage, kSpeed);
}

// A modifier can end by time or by being cleared, and both ways must lower HP and the displayed
// gauge together. HP is healed to 150 first, so a forgotten limit would leave it above the maximum
// of 100.
TEST_F(BattleObjectTest, AMaximumHpModifierEndingLimitsHpAndTheGaugeFollows) {
    struct Case {
        const char* how;
        std::function<void(ProbeObject*)> end;
    } cases[] = {
        {"runs out", [](ProbeObject* o) { o->updateBuff(10.0f); }},
        {"cleared", [](ProbeObject* o) { o->clearBuff(T::CLEAR_BUFF); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ProbeObject* o = battle_->add(kFire, false, 8);
        PartsGage* gage = o->getDisplay().getHpGage();
        ASSERT_NE(gage, nullptr);
        o->addBuff(T::MAX_HP, BUFF_TYPE::SKILL, 50.0f, 10.0f, 3);
        EXPECT_FLOAT_EQ(gage->getMaxValue(), 150.0f);
        o->heal(1000);
        c.end(o);
        EXPECT_FLOAT_EQ(o->getMaxHP(), 100.0f);
        EXPECT_EQ(o->hp, 100);
        EXPECT_FLOAT_EQ(gage->getMaxValue(), 100.0f);
        EXPECT_FLOAT_EQ(gage->getCurrentValue(), 100.0f);
    }
    // HP below the new maximum stays where it is.
    ProbeObject* hurt = battle_->add(kFire, false, 8);
    hurt->addBuff(T::MAX_HP, BUFF_TYPE::SKILL, 50.0f, 10.0f, 3);
    // HP goes from 100 to 40, already below the maximum of 100 that returns when the modifier
    // ends.
    hurt->damage(60);
    hurt->updateBuff(10.0f);
    EXPECT_EQ(hurt->hp, 40);
}

TEST_F(BattleObjectTest, LowestHpTargetsTheFirstLowestUnlessEveryoneIsHealthy) {
    ProbeObject* user = battle_->add(kFire, false, 8);
    ProbeObject* a = battle_->add(kWind, true, 8);
    ProbeObject* b = battle_->add(kWind, true, 8);
    ProbeObject* c = battle_->add(kWind, true, 8);

    b->damage(10);  // everyone at 80 % or more: at random
    std::set<PartsBattleObject*> picked;
    // With 60 even picks among three objects, the chance that one is never picked is about 3 *
    // (2/3)^60, less than one in a billion.
    for (int i = 0; i < 60; ++i) picked.insert(user->getTargetObject(true, PartsBattleObject::LOWEST_HP));
    EXPECT_EQ(picked.size(), 3u);

    // b goes from 90 to 50 and c from 100 to 50, which drops them under the 80 % line and makes
    // them equal.
    b->damage(40);
    c->damage(50);  // b and c both at 50 %: the first
    for (int i = 0; i < 10; ++i) EXPECT_EQ(user->getTargetObject(true, PartsBattleObject::LOWEST_HP), b);

    b->damage(100);  // the dead are never candidates
    for (int i = 0; i < 10; ++i) EXPECT_EQ(user->getTargetObject(true, PartsBattleObject::LOWEST_HP), c);
    for (int i = 0; i < 30; ++i) EXPECT_NE(user->getTargetObject(true, PartsBattleObject::RANDOM), b);
    // With every enemy dead there is no candidate, so callers must expect a null target.
    a->damage(1000);
    c->damage(1000);
    EXPECT_EQ(user->getTargetObject(true, PartsBattleObject::RANDOM), nullptr);

    // A heal looks for the lowest ratio among its own side.
    MData::Skill heal = skillRow(SKILL_TYPE_2::HEAL, SKILL_ATTRIBUTE::MAGICAL);
    EXPECT_EQ(user->onGetTargetType(&heal), PartsBattleObject::LOWEST_HP);
    // The user is alone on its side, so it is its own target even at full HP, and the choice is
    // stored in currentTarget.
    EXPECT_EQ(user->getTargetParty(&heal), user);
    EXPECT_EQ(user->currentTarget, user);
}

TEST_F(BattleObjectTest, AutomaticChoiceSkipsSpentConsumableAndBannedSkills) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    const struct {
        const char* name;
        PartsBattleObject::Skill skill;
        T ailment;
        bool everChosen;
    } cases[] = {
        {"no uses left", slot(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::PHYSICAL, 0), T::NO_EFFECT, false},
        {"consumable", slot(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::CONSUMABLE, 5), T::NO_EFFECT, false},
        {"attack ban", slot(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::PHYSICAL, 5), T::ATTACK_BAN, false},
        {"skill ban", slot(SKILL_TYPE_2::MAGIC, SKILL_ATTRIBUTE::MAGICAL, 5), T::SKILL_BAN, false},
        {"anger allows attacks", slot(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::PHYSICAL, 5), T::ANGER, true},
        {"anger forbids heals", slot(SKILL_TYPE_2::HEAL, SKILL_ATTRIBUTE::MAGICAL, 5), T::ANGER, false},
        {"usable", slot(SKILL_TYPE_2::MAGIC, SKILL_ATTRIBUTE::MAGICAL, 5), T::NO_EFFECT, true},
    };
    for (const auto& c : cases) {
        // With a single slot, any result other than the normal skill must be this one.
        o->skills = {c.skill};
        // Drops the ailment of the case before, which would otherwise also forbid skills here.
        o->initStatusBug();
        if (c.ailment != T::NO_EFFECT) o->addStatusBug(static_cast<int>(c.ailment), 100, 100.0f, nullptr);
        int chosen = 0;
        // At 19 in 100 about 190 choices are expected, with a spread of about 12, so the bounds of
        // 120 and 260 lie more than five spreads away.
        for (int i = 0; i < 1000; ++i)
            if (o->onGetUseSkill() != &o->normalSkill) ++chosen;
        if (c.everChosen) {
            // Tried on 19 turns in 100.
            EXPECT_GT(chosen, 120) << c.name;
            EXPECT_LT(chosen, 260) << c.name;
        } else {
            EXPECT_EQ(chosen, 0) << c.name;
        }
    }
    o->skills.clear();
    EXPECT_EQ(o->onGetUseSkill(), &o->normalSkill);
}

// Outside a boss battle neither the count nor onUseSkill is touched. In one, both change, except
// for the normal skill, whose -1 stands for unlimited and must not be counted down.
TEST_F(BattleObjectTest, SkillUsesAreSpentOnlyInBossBattles) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    o->skills = {slot(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::PHYSICAL, 3)};
    o->useSkill(&o->skills[0], false);
    EXPECT_EQ(o->skills[0].uses, 3);
    EXPECT_EQ(o->usedSkills, 0);

    battle_->isBoss = true;
    o->useSkill(&o->skills[0], false);
    EXPECT_EQ(o->skills[0].uses, 2);
    EXPECT_EQ(o->usedSkills, 1);
    o->useSkill(&o->normalSkill, false);  // unlimited
    EXPECT_EQ(o->normalSkill.uses, -1);
    EXPECT_EQ(o->usedSkills, 1);
    EXPECT_EQ(assertionReports(), 0);

    // A slot used up by its subclass leaves the list; a use with none left is reported.
    o->skills = {slot(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::CONSUMABLE, 1, 0), slot(SKILL_TYPE_2::MAGIC, SKILL_ATTRIBUTE::MAGICAL, 0)};
    // The slot used is the second, which has no uses left and is reported. The slot that goes is
    // the first, whose level is 0, so the remaining one moves to index 0 and pointers into skills
    // should not be kept across a call.
    o->useSkill(&o->skills[1], false);
    EXPECT_EQ(assertionReports(), 1);
    ASSERT_EQ(o->skills.size(), 1u);
    EXPECT_EQ(o->skills[0].category, static_cast<int>(SKILL_TYPE_2::MAGIC));
    // A null skill is reported too, and the object does not stay stuck in an action.
    o->useSkill(nullptr, false);
    EXPECT_EQ(assertionReports(), 2);
    EXPECT_EQ(o->objectState, OBJECT_STATE::WAIT);
}

TEST_F(BattleObjectTest, ACoveredObjectRedirectsToTheSameProtectorUntilItActs) {
    ProbeObject* covered = battle_->add(kFire, false, 8);
    ProbeObject* protector = battle_->add(kWind, false, 8);
    const MData::Skill attack = skillRow(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::PHYSICAL);
    const MData::Skill normal = skillRow(SKILL_TYPE_2::NORMAL, SKILL_ATTRIBUTE::MAGICAL);
    const MData::Skill heal = skillRow(SKILL_TYPE_2::HEAL, SKILL_ATTRIBUTE::MAGICAL);
    const MData::Skill consumable = skillRow(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::CONSUMABLE);

    covered->addStatusBug(static_cast<int>(T::COVER), 100, 30.0f, protector);
    // Heals and consumables reach the covered object itself; attacks and normal skills are the
    // ones redirected.
    EXPECT_EQ(covered->onTargetSelf(&heal, nullptr), covered);
    EXPECT_EQ(covered->onTargetSelf(&consumable, nullptr), covered);
    EXPECT_EQ(covered->onTargetSelf(&attack, nullptr), protector);
    EXPECT_EQ(covered->coverTarget, protector);

    covered->getStatusBug(T::COVER)->value = 0;  // the protector would no longer step in...
    EXPECT_EQ(covered->onTargetSelf(&normal, nullptr), protector);  // ...but it already has
    covered->lockTarget();                                           // the covered one acts
    EXPECT_EQ(covered->onTargetSelf(&attack, nullptr), covered);

    // Even at a chance of 100 a dead protector does not step in, so the attack reaches the covered
    // object.
    covered->getStatusBug(T::COVER)->value = 100;
    protector->damage(1000);
    EXPECT_EQ(covered->onTargetSelf(&attack, nullptr), covered);
}

TEST_F(BattleObjectTest, PanicAndAngerBendTargetsWhileLocked) {
    ProbeObject* user = battle_->add(kFire, false, 8);
    ProbeObject* ally = battle_->add(kFire, false, 8);
    ProbeObject* enemy = battle_->add(kWind, true, 8);
    ProbeObject* provoker = battle_->add(kWind, true, 8);
    const MData::Skill attack = skillRow(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::PHYSICAL);

    user->addStatusBug(static_cast<int>(T::PANIC), 100, 10.0f, nullptr);
    // Locking settles the target mode, and it holds until resetTarget() puts it back to normal.
    user->lockTarget();
    EXPECT_EQ(user->targetMode, PartsBattleObject::kTargetPanic);
    // In panic the object looks for enemies on its own side and may even hit itself. The lists for
    // whole sides are swapped in the same way.
    for (int i = 0; i < 20; ++i) {
        PartsBattleObject* t = user->onGetTargetEnemy(&attack);
        EXPECT_TRUE(t == user || t == ally);
    }
    EXPECT_EQ(user->getTargetEnemyAll(), battle_->players);
    EXPECT_EQ(user->getTargetPartyAll(), battle_->enemies);
    user->resetTarget();
    EXPECT_EQ(user->targetMode, PartsBattleObject::kTargetNormal);
    EXPECT_FALSE(user->isTargetLocked);

    // Removes the panic record, so that anger alone decides the mode of the next lock.
    user->initStatusBug();
    user->addStatusBug(static_cast<int>(T::ANGER), 100, 10.0f, provoker);
    user->lockTarget();
    EXPECT_EQ(user->targetMode, PartsBattleObject::kTargetAnger);
    EXPECT_EQ(user->getTargetEnemy(&attack), provoker);
    user->resetTarget();
    provoker->damage(1000);  // a dead provoker no longer draws attacks
    user->lockTarget();
    EXPECT_EQ(user->targetMode, PartsBattleObject::kTargetNormal);
    // With the provoker dead, enemy is the only living target on that side, so the ordinary choice
    // is certain.
    EXPECT_EQ(user->getTargetEnemy(&attack), enemy);
}

TEST_F(BattleObjectTest, ModifierQueriesUseTheCommonClamp) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    // -50 % is limited to -20 %, the same limit that gives 113 frames in the speed test.
    o->addBuff(T::ATK, BUFF_TYPE::SKILL, -50.0f, 10.0f, 1);
    EXPECT_NEAR(o->getBuffRate(T::ATK), -0.2f, 1e-6f);
    o->addBuff(T::DEF, BUFF_TYPE::SKILL, 80.0f, 10.0f, 1);
    // The two modifiers add up to 160 %, which is limited to 100 %.
    o->addBuff(T::DEF, BUFF_TYPE::SKILL, 80.0f, 10.0f, 2);
    EXPECT_FLOAT_EQ(o->getSkillBuffRate(T::DEF), 1.0f);  // common parameter 22
    o->addBuff(T::HIT, BUFF_TYPE::SKILL, -90.0f, 10.0f, 1);
    EXPECT_FLOAT_EQ(o->getSkillBuffRate(T::HIT), -0.8f);  // common parameter 23

    o->updateBuff(10.0f);
    EXPECT_TRUE(o->buffs.empty());
    o->addBuff(T::ATK, BUFF_TYPE::SKILL, 20.0f, 10.0f, 1);
    o->addBuff(T::ATK, BUFF_TYPE::SKILL, -20.0f, 10.0f, 2);
    // Only the negative modifier goes. Had it stayed, the two would cancel out to 0 instead of
    // leaving 0.2.
    o->clearBuff(T::CLEAR_DEBUFF);
    EXPECT_FLOAT_EQ(o->getBuffRate(T::ATK), 0.2f);
    o->clearBuff(T::CLEAR_BUFF);
    EXPECT_TRUE(o->buffs.empty());
}

TEST_F(BattleObjectTest, AilmentQueries) {
    ProbeObject* o = battle_->add(kFire, false, 8);
    o->removeStatusBugSomethingOne();  // nothing to remove
    EXPECT_TRUE(o->statusBugs.empty());

    o->addStatusBug(static_cast<int>(T::POISON), 10, 5.0f, nullptr);
    o->addStatusBug(static_cast<int>(T::SLEEP), 10, 5.0f, nullptr);
    o->addStatusBug(static_cast<int>(T::PANIC), 10, 5.0f, nullptr);
    // The remainder is 1, and counted from zero in the order added that is sleep, after poison.
    Random::setArc4Source([] { return 4u; });  // 4 mod 3: the second
    o->removeStatusBugSomethingOne();
    EXPECT_EQ(o->getStatusBug(T::SLEEP), nullptr);
    EXPECT_EQ(o->statusBugs.size(), 2u);

    o->addStatusBug(static_cast<int>(T::SLEEP), 100, 5.0f, nullptr);
    o->addPhysicalDamage();  // a physical hit wakes it
    EXPECT_EQ(o->getStatusBug(T::SLEEP), nullptr);

    const MData::Skill physical = skillRow(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::PHYSICAL);
    const MData::Skill magical = skillRow(SKILL_TYPE_2::ATTACK, SKILL_ATTRIBUTE::MAGICAL);
    const MData::Skill normal = skillRow(SKILL_TYPE_2::NORMAL, SKILL_ATTRIBUTE::PHYSICAL);
    o->addStatusBug(static_cast<int>(T::REFLECT_ATTACK), 100, 5.0f, nullptr);
    EXPECT_TRUE(o->isReflect(&physical));
    EXPECT_FALSE(o->isReflect(&magical));
    EXPECT_FALSE(o->isReflect(&normal));  // only ATTACK skills are reflected
    // The record exists with its time already at 0, so a chance of 100 no longer reflects
    // anything.
    o->addStatusBug(static_cast<int>(T::REFLECT_MAGIC), 100, 0.0f, nullptr);
    EXPECT_FALSE(o->isReflect(&magical));  // run out

    // Paralysis halves the gauge speed (common parameter 30) even once it has run out.
    EXPECT_FLOAT_EQ(o->getSpeedForPlus(0.1f), 0.1f);
    // Value 0 and time 0 leave only the presence of the record, and that alone turns 0.1 into
    // 0.05.
    o->addStatusBug(static_cast<int>(T::PARALYSIS), 0, 0.0f, nullptr);
    EXPECT_FLOAT_EQ(o->getSpeedForPlus(0.1f), 0.05f);
}

TEST_F(BattleObjectTest, MovesStepTheBodyAndReturnToWait) {
    ProbeObject* member = battle_->add(kFire, false, 8);
    ProbeObject* enemy = battle_->add(kWind, true, 8);
    member->setObjectState(OBJECT_STATE::ACTION);
    int forwardDone = 0, backDone = 0;
    // Each side steps 100 towards the other: the party to the left, the enemies to the right. Only
    // the body inside the display moves. An empty callback is allowed, as the enemy's call shows.
    member->frontPosition([&] { ++forwardDone; });
    enemy->frontPosition(nullptr);
    stage_->seconds(0.34);
    EXPECT_EQ(forwardDone, 1);
    EXPECT_FLOAT_EQ(member->getDisplay().getBody()->getPositionX(), -100.0f);
    EXPECT_FLOAT_EQ(enemy->getDisplay().getBody()->getPositionX(), 100.0f);
    // Stepping forward does not end the action; it is the way back that returns the object to
    // WAIT.
    EXPECT_EQ(member->objectState, OBJECT_STATE::ACTION);

    member->backPosition([&] { ++backDone; });
    stage_->seconds(0.3);
    EXPECT_EQ(backDone, 1);
    EXPECT_FLOAT_EQ(member->getDisplay().getBody()->getPositionX(), 0.0f);
    EXPECT_EQ(member->objectState, OBJECT_STATE::WAIT);

    // Jumping in starts 1000 to the side and lands on the recorded place.
    enemy->setPosition(200.0f, 50.0f);
    int landed = 0;
    enemy->jumpIn([&] { ++landed; });
    EXPECT_FLOAT_EQ(enemy->getPositionX(), -800.0f);  // flipped: from the left
    stage_->seconds(1.05);
    EXPECT_EQ(landed, 1);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), 200.0f);
    EXPECT_FLOAT_EQ(enemy->getPositionY(), 50.0f);
}

TEST_F(BattleObjectTest, EveryCharacterOfTheDataInitialisesWithoutAnAssertionReport) {
    const auto& characters = MDataTableCharacterManager::getInstance()->getCharacterList();
    // The fixture adds three characters itself, so more than three means that the game's own data
    // is loaded as well.
    ASSERT_GT(characters.size(), 3u);
    for (const MData::Character& c : characters) {
        for (bool enemySide : {false, true}) {
            ProbeObject* o = battle_->add(c.id, enemySide, 1);
            EXPECT_GE(o->speedLimit, 1.0f) << c.id;
            EXPECT_EQ(o->hp, static_cast<int>(o->getMaxHP())) << c.id;
            // Raises the level on an object already initialised, so the later path through
            // initStatus is covered for each character too.
            o->initStatus(50, false);
        }
    }
    // Lets the stage run with all these objects on it before the reports are counted.
    stage_->frames(3);
    EXPECT_EQ(assertionReports(), 0);
}

}  // namespace
}  // namespace battle_test
