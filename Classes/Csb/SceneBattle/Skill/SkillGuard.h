#pragma once

#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

// Raises (value2 >= 0) or drops the target's guard until its next full gauge.
class SkillGuard : public SkillDetailSet {
public:
    void invoke(PartsBattleObject* target) override;
};
