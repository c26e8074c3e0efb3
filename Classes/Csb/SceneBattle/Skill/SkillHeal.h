#pragma once

#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

// Restores the detail's percentage of the target's maximum HP, raised by the user's heal
// modifier; the skill level does not count.
class SkillHeal : public SkillDetailSet {
public:
    static constexpr float kLabelScale = 0.8f;

    void invoke(PartsBattleObject* target) override;
};
