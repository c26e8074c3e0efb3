#pragma once

#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

// Removes the target's positive or non-positive skill modifiers by the detail type.
class SkillClearBuff : public SkillDetailSet {
public:
    void invoke(PartsBattleObject* target) override;
};
