#pragma once

#include "Csb/SceneStrengthen/PartsCollectionCell.h"

// The cell at the top of the detail popup: an owned character with its stat bars, the price
// of its next level and a button to what it learns.
class PartsCharacterDetailCell : public PartsCollectionCell {
public:
    static constexpr int kNextStringId = 85;
    static constexpr const char* kInfoFile = "btn_ability_info.png";
    static constexpr const char* kSkillFile = "button_short_skill.png";
    static constexpr const char* kBackground = "cell_info.png";
    static constexpr float kAbilityLabelShare = 0.8f;  // of the short button's width

    static PartsCharacterDetailCell* create();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;
    void setICharacterId(int iCharacterId) override;
    void initUI() override;
    void resizeNameLabel() override;

protected:
    PartsCharacterDetailCell() = default;

private:
    // Centres the label on the short picture, which is narrower than the long one the layout
    // placed it on.
    void placeAbilityLabel();

    engine::Label* lblNext_ = nullptr;
    PartsPageDotCluster* ownLimitDot_ = nullptr;
    float abilityLabelScale_ = 1.0f;  // the layout's
};
