#include "Csb/SceneBattle/Skill/SkillStatusBug.h"

#include "Common/Random.h"
#include "Csb/SceneBattle/PartsBattleObject.h"

void SkillStatusBug::invoke(PartsBattleObject* on) {
    const auto kind = static_cast<SKILL_DETAIL_TYPE>(type);
    if (const PartsBattleObject::StatusBugResist* resist = on->getStatusBugResist(kind)) {
        if (Random::rollPercent(resist->value)) return;
    }
    // The value is the ailment's own strength: there is no chance roll of its own.
    on->addStatusBug(type, value, static_cast<float>(duration), user);
}
