/*
 * Hands the detail type on unchanged; the target picks which modifiers to drop.
 */
#include "Csb/SceneBattle/Skill/SkillClearBuff.h"

#include "Csb/SceneBattle/PartsBattleObject.h"

void SkillClearBuff::invoke(PartsBattleObject* on) {
    on->clearBuff(static_cast<SKILL_DETAIL_TYPE>(type));
}
