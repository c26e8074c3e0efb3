#pragma once

#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

// Only the animation plays.
class SkillNoEffect : public SkillDetailSet {
public:
    void invoke(PartsBattleObject* target) override;
};
