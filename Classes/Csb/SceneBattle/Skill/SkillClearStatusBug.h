#pragma once

#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

// Cures one ailment kind, or one ailment at random.
class SkillClearStatusBug : public SkillDetailSet {
public:
    void invoke(PartsBattleObject* target) override;
};
