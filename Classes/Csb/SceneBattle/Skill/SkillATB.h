#pragma once

#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

// Pushes the target's gauge back by a tenth of the value in seconds (forward when negative).
class SkillATB : public SkillDetailSet {
public:
    static constexpr float kValuePerSecond = 10.0f;

    void invoke(PartsBattleObject* target) override;
};
