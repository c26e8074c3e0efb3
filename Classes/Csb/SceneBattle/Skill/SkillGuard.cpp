/*
 * Sets the guard flag and rate that SkillDamage reads from its target.
 */
#include "Csb/SceneBattle/Skill/SkillGuard.h"

#include "Csb/SceneBattle/PartsBattleObject.h"

void SkillGuard::invoke(PartsBattleObject* on) {
    on->isGuard = value2 >= 0;
    on->guardRate = static_cast<float>(value);
}
