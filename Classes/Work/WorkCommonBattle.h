#pragma once

#include <cstdint>

#include "Csb/SceneBattle/BattleTypes.h"

// The arithmetic of combat: damage, heal, element advantage and the steps a damage effect goes
// through. Pure functions; the float/double steps are the game's, down to the last unit.
// (The growth formulas are in WorkCommon.)
class WorkCommonBattle {
public:
    // Damage of attack a against defence b at power c percent, plus up to a sixteenth drawn
    // from arc4random. At least 1.
    static int calculateDamage(int atk, int def, int power);
    // Common parameters 17 (advantage) and 18 (disadvantage); 1.0 for every other pair.
    static float getElementDamageRate(ELEMENT_TYPE skillElement, ELEMENT_TYPE targetElement);
    static float getElementDamageRate(ELEMENT_TYPE skillElement, ELEMENT_TYPE targetElement, float advantage,
                                      float disadvantage);
    static int calculateHeal(float maxHp, int percent);

    // A detail's power at a skill level; levelRate is common parameter 24.
    static int calculateSkillPower(int value, int level, float levelRate);
    // A tap attack's power: divided by common parameter 2, then raised by the tap power rate.
    static int calculateTapPower(int power, float divisor, float tapPowerRate);
    // A stat raised by its modifier rate, truncated.
    static int applyStatRate(float stat, float rate);
    // Damage dealt raised by the attacker's up rate and cut by the target's cut rate.
    static float applyDamageUpCut(float damage, float upRate, float cutRate);
    // roll is lrand48() mod 100.
    static bool isHit(int hitRate, float hitBuffRate, long roll);
    // roll is lrand48() mod 100 + 1, so a rate of 0 with no modifier never hits.
    static bool isCritical(int roll, int criticalRate, float criticalBuffRate);

    // What happens to a damage number after the attack against defence.
    struct DamageSteps {
        float elementRate = 1.0f;
        bool sameElement = false;
        float sameElementRate = 1.0f;   // common parameter 19
        bool critical = false;
        float criticalRate = 1.0f;      // common parameter 6
        float criticalDamageRate = 0.0f;
        float elementCutRate = 0.0f;    // the target's cut of the skill's element
        bool fever = false;
        bool guard = false;
        float guardRate = 0.0f;         // percent
    };
    static constexpr float kFeverDamageRate = 5.0f;
    // At least 1.
    static float applyDamageSteps(float damage, const DamageSteps& steps);
};
