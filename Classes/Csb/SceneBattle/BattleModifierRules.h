#pragma once

#include <vector>

#include "Csb/SceneBattle/BattleTypes.h"

// The rules of a battle object's modifier, ailment and resist lists, and of its gauge and
// targeting numbers. Pure functions over short contiguous lists, scanned in order.
class BattleModifierRules {
public:
    using Buffs = std::vector<BattleBuff>;
    using StatusBugs = std::vector<BattleStatusBug>;
    using Resists = std::vector<BattleStatusBugResist>;

    // A skill's modifier of a type replaces that skill's earlier one; abilities always append.
    static void pushBuff(Buffs& buffs, const BattleBuff& buff);
    static void removeBuffs(Buffs& buffs, BUFF_TYPE origin);
    // positive: the records with value > 0, else those with value <= 0.
    static void removeBuffs(Buffs& buffs, BUFF_TYPE origin, bool positive);
    // Skill modifiers run down and go at 0.
    static void updateBuffs(Buffs& buffs, float dt);
    // The live skill modifiers of the type, as a rate clamped to [lo, hi].
    static float getSkillBuffRate(const Buffs& buffs, SKILL_DETAIL_TYPE type, float hi, float lo);
    // The ability modifiers of the type, as a rate.
    static float getAbilityBuffRate(const Buffs& buffs, SKILL_DETAIL_TYPE type);
    // A negative total is damped from the skill part alone.
    static float combineBuffRate(float skillRate, float abilityRate);

    // At most one ailment per type: a new one overwrites value, time and source.
    static void pushStatusBug(StatusBugs& bugs, const BattleStatusBug& bug);
    static BattleStatusBug* findStatusBug(StatusBugs& bugs, SKILL_DETAIL_TYPE type);
    static const BattleStatusBug* findStatusBug(const StatusBugs& bugs, SKILL_DETAIL_TYPE type);
    static void removeStatusBug(StatusBugs& bugs, SKILL_DETAIL_TYPE type);
    static void updateStatusBugs(StatusBugs& bugs, float dt);

    // Adds to the entry of the type, or appends one.
    static void addResist(Resists& resists, int value, SKILL_DETAIL_TYPE type);
    static BattleStatusBugResist* findResist(Resists& resists, SKILL_DETAIL_TYPE type);

    // The reflection ailment that answers a skill; NO_EFFECT for skills that cannot be reflected.
    static SKILL_DETAIL_TYPE reflectTypeFor(int category, int attribute);
    // Poison and regeneration: a percentage of maximum HP, at least 1.
    static float percentOfMaxHp(float maxHp, int percent);
    // Gauge seconds gained in dt.
    static float getSpeedForPlus(float dt, float speedRate, bool paralysed, float paralysisDivisor);
    // A starting gauge from two lrand48 draws: whole seconds below the limit plus a fraction.
    static float randomAtbGage(float speedLimit, long wholeDraw, long fractionDraw);
    // The first of the lowest HP ratios, or -1 when that ratio is kLowHpRatio or more (or there
    // is no candidate): the caller then picks at random.
    static constexpr float kLowHpRatio = 0.8f;
    static int pickLowestHp(const std::vector<float>& hpRatios);
};
