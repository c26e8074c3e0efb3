#pragma once

#include "Csb/SceneBattle/Skill/SkillDetailSet.h"
#include "Csb/SceneBattle/BattleTypes.h"

// Puts a timed modifier of the detail's type on the target; the same skill's earlier
// modifier of that type is replaced. Its log text flies up green for a gain, red for a loss.
class SkillBuff : public SkillDetailSet {
public:
    static constexpr float kLogScale = 0.8f;

    explicit SkillBuff(SKILL_DETAIL_TYPE type) : buffType(type) {}

    SKILL_DETAIL_TYPE buffType;

    void invoke(PartsBattleObject* target) override;
};
