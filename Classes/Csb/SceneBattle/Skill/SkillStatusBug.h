#pragma once

#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

// Inflicts the detail's ailment unless the target resists it by its resist roll.
class SkillStatusBug : public SkillDetailSet {
public:
    void invoke(PartsBattleObject* target) override;
};
