/*
 * Leaves the target alone; the base class still runs the animation and reports back.
 */
#include "Csb/SceneBattle/Skill/SkillNoEffect.h"

void SkillNoEffect::invoke(PartsBattleObject* /*target*/) {}
