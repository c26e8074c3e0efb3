#pragma once

#include "Csb/SceneBattle/BattleObjectDisplay.h"
#include "Csb/SceneBattle/Skill/SkillDetailSet.h"

// Damage to one target: attack against defence at the detail's power and skill level, then the
// modifiers, element, critical hit, fever and guard; the number flies over the target.
class SkillDamage : public SkillDetailSet {
public:
    static constexpr float kWeakScale = 1.1f;
    static constexpr float kResistScale = 0.5f;
    static constexpr float kNormalScale = 0.8f;

    // How the number looks for an element rate: red and large with the weak marker above 1,
    // blue and small with the resist marker below 1, else white.
    struct LabelStyle {
        engine::Color3B colour;
        float scale = kNormalScale;
        BattleObjectDisplay::DamageMarks marks;
    };
    static LabelStyle getLabelStyle(float elementRate);

    void invoke(PartsBattleObject* target) override;
};
