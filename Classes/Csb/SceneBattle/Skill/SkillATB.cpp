/*
 * Converts the value to seconds and pushes the gauge: 25 gives 2.5.
 */
#include "Csb/SceneBattle/Skill/SkillATB.h"

#include "Csb/SceneBattle/PartsBattleObject.h"

void SkillATB::invoke(PartsBattleObject* on) {
    on->atbDamage(static_cast<float>(value) / kValuePerSecond);
}
