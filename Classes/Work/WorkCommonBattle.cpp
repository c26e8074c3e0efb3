/*
 * Turns attack, defence and power into damage, then scales it by element, critical, fever and
 * guard. calculateDamage sets two piecewise curves against each other and adds a random part. The
 * other formulas work from their arguments alone, except the two-argument getElementDamageRate,
 * which reads its rates from the common parameters. The WorkCommon functions at the end only
 * forward, so both classes share one set of formulas.
 */
#include "Work/WorkCommonBattle.h"

#include "Common/Random.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/WorkCommon.h"

namespace {

float param(int id) { return MDataTableCommonManager::getInstance()->getCommonParam(id); }

// The defence's share: a quarter of it while below the attack, then less and less.
float defenceTerm(int a, int b) {
    // With a = 120 the share is 30 at b = 120, 40 at b = 180 and 47 at b = 240, so the branches
    // meet up to truncation. The integer divisions drop their fractions before the cast.
    if (b < a) return static_cast<float>(b / 4);
    if (static_cast<double>(b) < static_cast<double>(a) * 1.5)
        return static_cast<float>(a / 4) + static_cast<float>((b - a) / 6);
    if (b < 2 * a)
        return static_cast<float>(static_cast<double>(static_cast<float>(a / 4) + static_cast<float>(a / 12)) +
                                  (static_cast<double>(b) - static_cast<double>(a) * 1.5) * 0.125);
    float d = static_cast<float>(a / 4);
    d = d + static_cast<float>(a / 12);
    d = d + static_cast<float>(a / 16);
    d = d + static_cast<float>((b - 2 * a) / 10);
    return d;
}

// The attack's share: half of it while below the defence, then less and less.
float attackTerm(int a, int b) {
    // With b = 120 this gives 60 at a = 120, 80 at a = 180 and 95 at a = 240; beyond that, five
    // points of attack add one.
    if (a < b) return static_cast<float>(a / 2);
    if (static_cast<double>(a) < static_cast<double>(b) * 1.5)
        return static_cast<float>(b / 2) + static_cast<float>((a - b) / 3);
    if (a < 2 * b)
        return static_cast<float>(static_cast<double>(static_cast<float>(b / 2) + static_cast<float>(b / 6)) +
                                  (static_cast<double>(a) - static_cast<double>(b) * 1.5) * 0.25);
    float t = static_cast<float>(b / 2);
    t = t + static_cast<float>(b / 6);
    t = t + static_cast<float>(b / 8);
    t = t + static_cast<float>((a - 2 * b) / 5);
    return t;
}

}  // namespace

int WorkCommonBattle::calculateDamage(int atk, int def, int power) {
    const float d = defenceTerm(atk, def);
    const float a = attackTerm(atk, def);
    // Attack 200, defence 100 and power 100 give 78 - 25 = 53; spread is 3, so the result is 53 to
    // 55.
    float x = ((a - d) * static_cast<float>(power)) / 100.0f;
    const int spread = static_cast<int>(x * 0.0625f);
    uint32_t r = Random::arc4random();
    // A spread of 0 would divide by zero, a negative one would become huge as unsigned, and 1
    // would add nothing.
    if (spread > 1) {
        if (r % 2 == 0) r = 0u - r;
        x = x + static_cast<float>(r % static_cast<uint32_t>(spread));
    }
    const int result = static_cast<int>(x);
    return result < 1 ? 1 : result;
}

float WorkCommonBattle::getElementDamageRate(ELEMENT_TYPE skillElement, ELEMENT_TYPE targetElement) {
    return getElementDamageRate(skillElement, targetElement,
                                param(MDataTableCommonManager::kParamElementAdvantageRate),
                                param(MDataTableCommonManager::kParamElementDisadvantageRate));
}

float WorkCommonBattle::getElementDamageRate(ELEMENT_TYPE skillElement, ELEMENT_TYPE targetElement,
                                             float advantage, float disadvantage) {
    using E = ELEMENT_TYPE;
    // NORMAL stands for "no such element" here; a NORMAL skill itself leaves through the default
    // case.
    E strongAgainst = E::NORMAL;
    E weakAgainst = E::NORMAL;
    switch (skillElement) {
        case E::FIRE: strongAgainst = E::WIND; weakAgainst = E::WATER; break;
        case E::WATER: strongAgainst = E::FIRE; weakAgainst = E::SOIL; break;
        case E::WIND: strongAgainst = E::SOIL; weakAgainst = E::FIRE; break;
        case E::SOIL: strongAgainst = E::WATER; weakAgainst = E::WIND; break;
        case E::LIGHT: strongAgainst = E::DARK; break;
        case E::DARK: strongAgainst = E::LIGHT; break;
        default: return 1.0f;
    }
    if (targetElement == strongAgainst) return advantage;
    // Light and dark have no weak side, so without the NORMAL test they would get the disadvantage
    // rate against NORMAL targets.
    if (weakAgainst != E::NORMAL && targetElement == weakAgainst) return disadvantage;
    return 1.0f;
}

int WorkCommonBattle::calculateHeal(float maxHp, int percent) {
    return static_cast<int>((maxHp * static_cast<float>(percent)) / 100.0f);
}

int WorkCommonBattle::calculateSkillPower(int value, int level, float levelRate) {
    const float v = static_cast<float>(value);
    return static_cast<int>(v + v * (static_cast<float>(level) * levelRate));
}

int WorkCommonBattle::calculateTapPower(int power, float divisor, float tapPowerRate) {
    // Truncates twice: power 101, divisor 2 and rate 0.25 give 50, then 62, where a single
    // truncation would give 63.
    int p = static_cast<int>(static_cast<float>(power) / divisor);
    p = static_cast<int>(static_cast<float>(p) + static_cast<float>(p) * tapPowerRate);
    return p;
}

int WorkCommonBattle::applyStatRate(float stat, float rate) {
    return static_cast<int>(stat + stat * rate);
}

float WorkCommonBattle::applyDamageUpCut(float damage, float upRate, float cutRate) {
    // Both rates apply to the incoming damage, so equal rates cancel out: 100 with 0.5 and 0.5
    // stays 100.
    return damage + (damage * upRate - damage * cutRate);
}

bool WorkCommonBattle::isHit(int hitRate, float hitBuffRate, long roll) {
    float h = static_cast<float>(hitRate);
    // The modifier multiplies the rate here (80 with 0.25 becomes 100), while isCritical adds it
    // as percentage points (5 with 0.1 becomes 15).
    h = h + h * hitBuffRate;
    return static_cast<float>(roll) < h;
}

bool WorkCommonBattle::isCritical(int roll, int criticalRate, float criticalBuffRate) {
    const float t = static_cast<float>(criticalRate) + criticalBuffRate * 100.0f;
    return static_cast<float>(roll) <= t;
}

float WorkCommonBattle::applyDamageSteps(float damage, const DamageSteps& s) {
    // Each step scales the previous result: 100 at element rate 1.5, critical 2 and critical
    // damage 0.5 becomes 150, 300, then 450.
    float g = damage * s.elementRate;
    if (s.sameElement) g = g * s.sameElementRate;
    if (s.critical) {
        g = g * s.criticalRate;
        g = g + g * s.criticalDamageRate;
    }
    g = g - g * s.elementCutRate;
    if (s.fever) g = g * kFeverDamageRate;
    if (s.guard) g = g - g * (s.guardRate / 100.0f);
    return g < 1.0f ? 1.0f : g;
}

int WorkCommon::calculateDamage(int atk, int def, int power) {
    return WorkCommonBattle::calculateDamage(atk, def, power);
}

float WorkCommon::getElementDamageRate(ELEMENT_TYPE skillElement, ELEMENT_TYPE targetElement) {
    return WorkCommonBattle::getElementDamageRate(skillElement, targetElement);
}

int WorkCommon::calculateHeal(float maxHp, int percent) {
    return WorkCommonBattle::calculateHeal(maxHp, percent);
}
