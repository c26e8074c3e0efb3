/*
 * Runs the damage and heal effects on objects in a test battle and checks the hit points they take
 * or restore. The damage cases share one baseline, a plain hit of 25, and a small function per
 * case changes the user, target, skill row, effect or battle before the hit, so the expected
 * number shows what that change does. Effects hold pointers to the user and the skill row, which
 * must outlive the call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BattleFixture.h"
#include "Csb/SceneBattle/Skill/SkillDamage.h"
#include "Csb/SceneBattle/Skill/SkillHeal.h"

namespace battle_test {
namespace {

using T = SKILL_DETAIL_TYPE;
using SkillEffectTest = BattleFixture;

// Both sides at level 8: attack and defence 100, so a plain hit at power 100 does 25 (the
// random part is pinned to 0 and critical rate 0 never hits).
struct DamageCase {
    const char* name;
    // Runs after the defaults are filled in and just before the hit, so it may override what the
    // loop has set.
    std::function<void(SkillDamage&, MData::Skill&, PartsBattleObject& user, PartsBattleObject& target,
                       TestBattle& battle)>
        setUp;
    int expected;
    // The two defaults let most cases stop after the expected damage; a case names a character
    // when the user's own element matters.
    int userCharacter = kWater;
    bool userIsEnemy = false;
};

TEST_F(SkillEffectTest, DamageEffectSteps) {
    // Fractions are dropped at the end: a critical makes 25 x 1.5 = 37.5, dealt as 37. Fire
    // against wind also gives 37.5, and a fire user adds the same-element rate, 37.5 x 1.2 = 45.
    const DamageCase cases[] = {
        {"plain", [](auto&, auto&, auto&, auto&, auto&) {}, 25},
        {"guard 100", [](auto&, auto&, auto&, auto& t, auto&) { t.isGuard = true; t.guardRate = 100.0f; }, 1},
        {"guard 40", [](auto&, auto&, auto&, auto& t, auto&) { t.isGuard = true; t.guardRate = 40.0f; }, 15},
        {"critical rate 100", [](auto& d, auto&, auto&, auto&, auto&) { d.value2 = 100; }, 37},
        {"critical damage +100 %",
         [](auto& d, auto&, auto& u, auto&, auto&) {
             d.value2 = 100;
             // The fraction survives between steps: 37.5 + 100 % = 75, where cutting to 37 first
             // would give 74.
             u.addBuff(T::CRITICAL_DAMAGE, BUFF_TYPE::SKILL, 100.0f, 10.0f, 1);
         },
         75},
        {"fire against wind", [](auto&, auto& s, auto&, auto&, auto&) { s.element = 1; }, 37},
        {"fire against wind, fire user", [](auto&, auto& s, auto&, auto&, auto&) { s.element = 1; }, 45, kFire},
        {"water against wind", [](auto&, auto& s, auto&, auto&, auto&) { s.element = 2; }, 30, kWater},
        {"wind cut 50 %",
         [](auto&, auto& s, auto&, auto& t, auto&) {
             // Wind on wind has no element advantage and the user is not a wind character, so the
             // cut alone acts: 25 - 50 % = 12.5, dealt as 12.
             s.element = 3;
             t.addBuff(T::WIND_CUT, BUFF_TYPE::SKILL, 50.0f, 10.0f, 1);
         },
         12},
        {"damage up +20 %",
         [](auto&, auto&, auto& u, auto&, auto&) { u.addBuff(T::DAMAGE_UP_ONE, BUFF_TYPE::SKILL, 20.0f, 10.0f, 1); }, 30},
        {"defence +100 %",
         [](auto&, auto&, auto&, auto& t, auto&) { t.addBuff(T::DEF, BUFF_TYPE::SKILL, 100.0f, 10.0f, 1); }, 11},
        {"magic ignores physical attack",
         [](auto&, auto& s, auto& u, auto&, auto&) {
             s.attribute = 1;
             u.addBuff(T::ATK, BUFF_TYPE::SKILL, 100.0f, 10.0f, 1);
         },
         25},
        {"magic damage cut",
         [](auto&, auto& s, auto&, auto& t, auto&) {
             s.attribute = 1;
             t.addBuff(T::MAGIC_DAMAGE_CUT, BUFF_TYPE::SKILL, 60.0f, 10.0f, 1);
         },
         9},  // 25 - 25 x 0.6f is just below 10 in float
        {"skill level 5", [](auto& d, auto&, auto&, auto&, auto&) { d.level = 5; }, 37},
        {"fever", [](auto&, auto&, auto&, auto&, auto& b) { b.fever = true; }, 125},
        {"fever in a boss battle",
         [](auto&, auto&, auto&, auto&, auto& b) {
             // Fever multiplies a party hit by 5, 25 to 125; the boss flag switches that off and
             // leaves 25.
             b.fever = true;
             b.isBoss = true;
         },
         25},
        {"fever for an enemy", [](auto&, auto&, auto&, auto&, auto& b) { b.fever = true; }, 25, kWater, true},
        {"tap", [](auto& d, auto&, auto&, auto&, auto&) { d.isTap = true; }, 12},
        {"tap with tap power +50 %",
         [](auto& d, auto&, auto&, auto&, auto& b) {
             // A tap halves the power to 50, and the rate then raises it to 75: 25 x 0.75 = 18.75,
             // dealt as 18.
             d.isTap = true;
             b.ability.tapPowerRate = 0.5f;
         },
         18},
    };
    for (const DamageCase& c : cases) {
        // The battle lives through the whole loop, so a flag left over from one case would change
        // the next.
        battle_->fever = false;
        battle_->isBoss = false;
        battle_->ability = BattleAbility();
        ProbeObject* user = battle_->add(c.userCharacter, c.userIsEnemy, 8);
        // The target stands on the side opposite the user, and its wind element is what the
        // element cases count on.
        ProbeObject* target = battle_->add(kWind, !c.userIsEnemy, 8);
        // At this level the target would have 100 hit points, fewer than the 125 of the fever
        // case, so both maximum and current are raised.
        target->maxHpBase = 10000;
        target->hp = 10000;
        MData::Skill row;
        SkillDamage effect;
        effect.user = user;
        effect.skill = &row;
        effect.value = 100;
        // Level 0 leaves the power at 100; level 5 raises it by half, which gives the 37 of that
        // case.
        effect.level = 0;
        c.setUp(effect, row, *user, *target, *battle_);
        effect.invokeFirst(target);
        // Comparing the whole list also demands exactly one hit.
        EXPECT_EQ(target->dealt, std::vector<int>{c.expected}) << c.name;
    }
    EXPECT_EQ(assertionReports(), 0);
}

TEST_F(SkillEffectTest, PhysicalHitsWakeASleeperMagicalOnesDoNot) {
    ProbeObject* user = battle_->add(kFire, false, 8);
    ProbeObject* target = battle_->add(kWind, true, 8);
    MData::Skill row;
    row.attribute = static_cast<int>(SKILL_ATTRIBUTE::MAGICAL);
    SkillDamage effect;
    effect.user = user;
    effect.skill = &row;
    effect.value = 10;
    // One sleeper takes both hits, so the sleep has to outlast the magical one for the physical
    // one to prove anything.
    target->addStatusBug(static_cast<int>(T::SLEEP), 100, 10.0f, nullptr);
    effect.invoke(target);
    EXPECT_NE(target->getStatusBug(T::SLEEP), nullptr);
    // The effect points at this row, so the change reaches the next invoke without setting the
    // effect up again.
    row.attribute = static_cast<int>(SKILL_ATTRIBUTE::PHYSICAL);
    effect.invoke(target);
    EXPECT_EQ(target->getStatusBug(T::SLEEP), nullptr);
}

TEST_F(SkillEffectTest, DamageLabelStyleFollowsTheElementRate) {
    const struct {
        float rate;
        engine::Color3B colour;
        float scale;
        bool weak, resist;
    } cases[] = {{1.5f, {255, 0, 0}, 1.1f, true, false},
                 {0.75f, {0, 0, 255}, 0.5f, false, true},
                 {1.0f, {255, 255, 255}, 0.8f, false, false}};
    for (const auto& c : cases) {
        const SkillDamage::LabelStyle s = SkillDamage::getLabelStyle(c.rate);
        EXPECT_EQ(s.colour, c.colour) << c.rate;
        EXPECT_EQ(s.scale, c.scale) << c.rate;
        EXPECT_EQ(s.marks.weak, c.weak) << c.rate;
        EXPECT_EQ(s.marks.resist, c.resist) << c.rate;
        // The style is derived from the element rate alone, which says nothing about a critical.
        EXPECT_FALSE(s.marks.critical);
    }
}

TEST_F(SkillEffectTest, HealRestoresAPercentageRaisedByTheHealModifier) {
    ProbeObject* user = battle_->add(kFire, false, 8);
    ProbeObject* target = battle_->add(kWind, false, 8);
    SkillHeal effect;
    effect.user = user;
    effect.value = 30;
    effect.level = 9;  // does not count
    target->damage(60);
    effect.invoke(target);
    // 100 - 60 = 40, plus 30 % of the maximum of 100; counting level 9 would heal more.
    EXPECT_EQ(target->hp, 70);
    user->addBuff(T::HEAL_UP, BUFF_TYPE::SKILL, 50.0f, 10.0f, 1);
    target->damage(60);
    effect.invoke(target);
    // 70 - 60 = 10, and the modifier lifts the heal to 30 x 1.5 = 45.
    EXPECT_EQ(target->hp, 55);
    // The first heal lands exactly on 55 + 45 = 100; the second has nothing left to restore and
    // must not pass the maximum.
    effect.invoke(target);
    effect.invoke(target);
    EXPECT_EQ(target->hp, 100);
    EXPECT_EQ(assertionReports(), 0);

    // A null target is reported as one assertion instead of crashing; it comes last because the
    // count above had to be 0.
    effect.invoke(nullptr);
    EXPECT_EQ(assertionReports(), 1);
}

}  // namespace
}  // namespace battle_test
