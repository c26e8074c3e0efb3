#pragma once

#include "Csb/SceneStrengthen/PartsPartyCell.h"

// The top cell of the level-up page ("PartsPowerUpCell.csb"): the party cell without the
// leader button, its change button turned into the skill button.
class PartsPowerUpCell : public PartsPartyCell {
public:
    static constexpr const char* kSkillButtonFile = "button_long_skill.png";
    static constexpr int kSkillStringId = 146;

    static PartsPowerUpCell* create();

    void setICharacterId(int iCharacterId) override;
    void initButton() override;

protected:
    PartsPowerUpCell() = default;
};
