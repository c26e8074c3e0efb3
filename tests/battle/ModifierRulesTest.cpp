/*
 * Checks the battle's modifier rules as plain functions over lists of records, with no battle
 * running. A test builds a list, hands it to functions that change it in place, then reads back
 * the records or the rates summed from them. Records hold percentages while rates are fractions,
 * so 30 and 10 add up to 0.4. Random draws are passed in as arguments, which keeps the gauge
 * results exact.
 */
#include <gtest/gtest.h>

#include "Csb/SceneBattle/BattleModifierRules.h"

namespace {

using R = BattleModifierRules;
using T = SKILL_DETAIL_TYPE;
using B = BUFF_TYPE;

// Skill id and type together decide in pushBuff whether a record is refreshed, so tests give
// different ids to records that should stack.
BattleBuff skillBuff(T type, float value, int skillId, float time = 10.0f) {
    return {B::SKILL, value, time, skillId, type};
}

// Ability records carry -1 in place of a skill id, and the time of 100 lets a test see that it was
// not run down.
BattleBuff abilityBuff(T type, float value, B origin = B::OBJECT_ABILITY) {
    return {origin, value, 100.0f, -1, type};
}

TEST(PushBuff, SameSkillAndTypeRefreshesOtherwiseAppends) {
    R::Buffs buffs;
    R::pushBuff(buffs, skillBuff(T::ATK, 20.0f, 7, 5.0f));
    R::pushBuff(buffs, skillBuff(T::ATK, 30.0f, 7, 8.0f));  // same skill: refresh
    ASSERT_EQ(buffs.size(), 1u);
    EXPECT_EQ(buffs[0].value, 30.0f);
    EXPECT_EQ(buffs[0].time, 8.0f);

    R::pushBuff(buffs, skillBuff(T::ATK, 10.0f, 8));  // another skill: stacks
    R::pushBuff(buffs, skillBuff(T::DEF, 10.0f, 7));  // same skill, other type
    R::pushBuff(buffs, abilityBuff(T::ATK, 5.0f));
    R::pushBuff(buffs, abilityBuff(T::ATK, 5.0f));    // abilities never merge
    EXPECT_EQ(buffs.size(), 5u);
    // Skills give 30 + 10 = 40 %, since the refresh replaced the 20; the two ability records
    // stayed apart and give 5 + 5 = 10 %.
    EXPECT_FLOAT_EQ(R::getSkillBuffRate(buffs, T::ATK, 1.0f, -0.8f), 0.4f);
    EXPECT_FLOAT_EQ(R::getAbilityBuffRate(buffs, T::ATK), 0.1f);
}

TEST(PushBuff, RefreshesTheEarliestMatchingRecord) {
    // Two records of one skill and type can only come from outside pushBuff; the first wins.
    R::Buffs buffs = {skillBuff(T::SPEED, 1.0f, 3), skillBuff(T::SPEED, 2.0f, 3)};
    R::pushBuff(buffs, skillBuff(T::SPEED, 9.0f, 3));
    EXPECT_EQ(buffs[0].value, 9.0f);
    EXPECT_EQ(buffs[1].value, 2.0f);
}

TEST(SkillBuffRate, ClampsTheSkillSumBeforeAbilitiesCount) {
    const float hi = 1.0f, lo = -0.8f;
    const struct {
        float a, b, expected;
    } cases[] = {{60, 70, 1.0f}, {-50, -50, -0.8f}, {30, -10, 0.2f}, {100, 0, 1.0f}, {-80, 0, -0.8f}};
    for (const auto& c : cases) {
        // The 40 % ability record is there to be ignored: 30 - 10 must stay 0.2, not become 0.6.
        R::Buffs buffs = {skillBuff(T::ATK, c.a, 1), skillBuff(T::ATK, c.b, 2), abilityBuff(T::ATK, 40.0f)};
        EXPECT_FLOAT_EQ(R::getSkillBuffRate(buffs, T::ATK, hi, lo), c.expected) << c.a << " + " << c.b;
    }
    // Ability modifiers are added after the clamp: 130 % of skills plus 40 % of abilities.
    R::Buffs buffs = {skillBuff(T::ATK, 130.0f, 1), abilityBuff(T::ATK, 40.0f)};
    // The skill part stops at 1.0 and 0.4 is added to it; clamping the whole sum would give 1.0
    // instead.
    EXPECT_FLOAT_EQ(R::combineBuffRate(R::getSkillBuffRate(buffs, T::ATK, hi, lo), R::getAbilityBuffRate(buffs, T::ATK)),
                    1.4f);
}

TEST(SkillBuffRate, ExpiredRecordsAndOtherTypesDoNotCount) {
    // A time of 0 counts as run out even while the record is still in the list; counting it would
    // give 0.7.
    R::Buffs buffs = {skillBuff(T::HIT, 50.0f, 1, 0.0f), skillBuff(T::HIT, 20.0f, 2, 0.5f), skillBuff(T::DEF, 30.0f, 3)};
    EXPECT_FLOAT_EQ(R::getSkillBuffRate(buffs, T::HIT, 1.0f, -0.8f), 0.2f);
    EXPECT_EQ(R::getSkillBuffRate(buffs, T::ATK, 1.0f, -0.8f), 0.0f);
}

TEST(BuffRate, NegativeTotalsAreDamped) {
    const struct {
        float skill, ability, expected;
    } cases[] = {
        {-0.5f, 0.0f, -0.2f},   // a skill debuff of -50 % alone
        {0.0f, -0.3f, -0.15f},  // an ability debuff: only the skill part is damped
        {-1.0f, 0.0f, -0.25f},
        {-0.5f, 0.3f, -0.2f},   // still negative: the ability part no longer counts
        {-0.2f, 0.5f, 0.3f},    // positive totals are the plain sum
        {0.3f, 0.2f, 0.5f},
        {0.0f, 0.0f, 0.0f},
    };
    // The damping gets stronger with the size of the debuff: -50 % becomes -0.2, while twice as
    // much reaches just -0.25.
    for (const auto& c : cases)
        EXPECT_NEAR(R::combineBuffRate(c.skill, c.ability), c.expected, 1e-6f) << c.skill << " " << c.ability;
}

TEST(Buffs, RunDownAndClearByOriginAndSign) {
    R::Buffs buffs = {skillBuff(T::ATK, 10.0f, 1, 1.0f), skillBuff(T::ATK, -10.0f, 2, 3.0f), skillBuff(T::DEF, 0.0f, 3),
                      abilityBuff(T::ATK, 10.0f), abilityBuff(T::DEF, -5.0f, B::SCENE_ABILITY)};
    R::updateBuffs(buffs, 1.0f);  // the first runs out; abilities never do
    ASSERT_EQ(buffs.size(), 4u);
    // Erasing the first record moved the others down: index 0 is now the -10 record with 3 - 1 = 2
    // seconds left, and index 2 is the first ability.
    EXPECT_EQ(buffs[0].time, 2.0f);
    EXPECT_EQ(buffs[2].time, 100.0f);

    R::Buffs positives = buffs;
    R::removeBuffs(positives, B::SKILL, true);
    EXPECT_EQ(positives.size(), 4u);  // no positive skill record is left
    R::removeBuffs(positives, B::SKILL, false);  // -10 and the 0 % record
    EXPECT_EQ(positives.size(), 2u);
    // The origin has to match, so the object ability stays although it is an ability too.
    R::removeBuffs(positives, B::SCENE_ABILITY);
    ASSERT_EQ(positives.size(), 1u);
    EXPECT_EQ(positives[0].buffType, B::OBJECT_ABILITY);
}

TEST(StatusBugs, OnePerTypeRunDownAndRemove) {
    R::StatusBugs bugs;
    R::pushStatusBug(bugs, {30, 5.0f, T::POISON, nullptr});
    R::pushStatusBug(bugs, {60, 2.0f, T::SLEEP, nullptr});
    // The newer bug wins even when it is weaker: the value drops from 30 to 10 while the time
    // rises from 5 to 9.
    R::pushStatusBug(bugs, {10, 9.0f, T::POISON, nullptr});  // overwrites
    ASSERT_EQ(bugs.size(), 2u);
    EXPECT_EQ(R::findStatusBug(bugs, T::POISON)->value, 10);
    EXPECT_EQ(R::findStatusBug(bugs, T::POISON)->time, 9.0f);

    // Sleep reaches exactly 0 and is removed at once; poison keeps 9 - 2 = 7.
    R::updateStatusBugs(bugs, 2.0f);
    EXPECT_EQ(R::findStatusBug(bugs, T::SLEEP), nullptr);
    EXPECT_EQ(R::findStatusBug(bugs, T::POISON)->time, 7.0f);
    R::removeStatusBug(bugs, T::POISON);
    EXPECT_TRUE(bugs.empty());
    R::removeStatusBug(bugs, T::POISON);  // nothing to remove
}

TEST(Resists, AddUpPerType) {
    R::Resists resists;
    R::addResist(resists, 30, T::SLEEP);
    R::addResist(resists, 25, T::SLEEP);
    R::addResist(resists, 10, T::POISON);
    ASSERT_EQ(resists.size(), 2u);
    // One record per type holds the sum, 30 + 25; a type without a record gives null, so callers
    // have to check.
    EXPECT_EQ(R::findResist(resists, T::SLEEP)->value, 55);
    EXPECT_EQ(R::findResist(resists, T::PANIC), nullptr);
}

TEST(Reflect, OnlyAttackSkillsOfTheirAttribute) {
    const int attack = static_cast<int>(SKILL_TYPE_2::ATTACK);
    EXPECT_EQ(R::reflectTypeFor(attack, 0), T::REFLECT_ATTACK);
    EXPECT_EQ(R::reflectTypeFor(attack, 1), T::REFLECT_MAGIC);
    EXPECT_EQ(R::reflectTypeFor(attack, 2), T::NO_EFFECT);
    // Attribute 0 would reflect for an attack, so NO_EFFECT here comes from the category alone.
    for (int category : {0, 2, 3, 4, 5}) EXPECT_EQ(R::reflectTypeFor(category, 0), T::NO_EFFECT) << category;
}

TEST(GaugeNumbers, SpeedAndStartingGauge) {
    // The modifier scales the base, 0.1 x (1 + 0.5) = 0.15, and the flag divides that by the last
    // argument, 2.
    EXPECT_FLOAT_EQ(R::getSpeedForPlus(0.1f, 0.5f, false, 2.0f), 0.15f);
    EXPECT_FLOAT_EQ(R::getSpeedForPlus(0.1f, 0.5f, true, 2.0f), 0.075f);
    EXPECT_FLOAT_EQ(R::getSpeedForPlus(0.1f, -0.2f, false, 2.0f), 0.08f);

    // The first draw picks the whole seconds, 7 mod 5 = 2, and the second adds a fraction of 2^31.
    EXPECT_EQ(R::randomAtbGage(5.0f, 7, 0), 2.0f);
    // 4 mod 5 = 4, plus 2^30 / 2^31 = 0.5, which stays below the limit of 5.
    EXPECT_EQ(R::randomAtbGage(5.0f, 4, 1L << 30), 4.5f);
    EXPECT_EQ(R::randomAtbGage(3.9f, 5, 0), 2.0f);  // whole seconds below int(limit)
    // A limit under one second has no whole seconds to draw.
    EXPECT_EQ(R::randomAtbGage(0.5f, 12345, 1L << 29), 0.25f);
}

TEST(LowestHp, FirstLowestUnlessEveryoneIsHealthy) {
    EXPECT_EQ(R::pickLowestHp({0.9f, 0.5f, 0.7f}), 1);
    EXPECT_EQ(R::pickLowestHp({0.5f, 0.9f, 0.5f}), 0);  // ties: the first
    // The bound of 80 % is exclusive: 0.79 still picks its owner, 0.8 does not.
    EXPECT_EQ(R::pickLowestHp({0.79f, 1.0f}), 0);
    EXPECT_EQ(R::pickLowestHp({0.8f, 1.0f}), -1);      // 80 % or more: at random
    EXPECT_EQ(R::pickLowestHp({1.0f, 0.95f}), -1);
    // An empty list gives the same -1 as a healthy group, so the result alone does not tell the
    // two apart.
    EXPECT_EQ(R::pickLowestHp({}), -1);
    EXPECT_EQ(R::percentOfMaxHp(1000.0f, 10), 100.0f);
    EXPECT_EQ(R::percentOfMaxHp(5.0f, 10), 1.0f);  // at least 1
}

}  // namespace
