#pragma once

#include <string>

#include "Csb/SceneStrengthen/PartsPartyCell.h"

namespace engine {
class LoadingBar;
}

// The party cell with four stat bars and the catalogue number ("PartsCollectionCell.csb");
// its info button opens the learn list. The detail cell derives it.
class PartsCollectionCell : public PartsPartyCell {
public:
    static constexpr const char* kLayoutFile = "PartsCollectionCell.csb";
    static constexpr int kSkillStringId = 146;
    static constexpr const char* kBackground = "cell_monster_info_3.png";
    static constexpr const char* kSkillButtonFile = "button_long_skill.png";
    // Attack, defence, HP, speed.
    static constexpr int kCaptionStringIds[4] = {7, 8, 9, 42};

    static PartsCollectionCell* create();

    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;
    void initUI() override;
    virtual void setMCharacterId(int mCharacterId, bool collected);
    using PartsPartyCell::setMCharacterId;

    // Bar targets (percent) of a master character's stats.
    static float hpTarget(double hp);
    static float attackTarget(double attack);
    static float defenseTarget(double defense);
    static float speedTarget(float speed);

    void reloadHpBar();
    void reloadAtkBar();
    void reloadDefBar();
    void reloadSpeedBar();
    // Moves the bar of key ("hp", "atk", "def", "speed") towards its target, 100 % a second.
    void setBarGage(const std::string& key);

    engine::LoadingBar* getBar(const std::string& key) const;

protected:
    PartsCollectionCell() = default;
    void openLearnList();

    engine::LoadingBar* hpBar_ = nullptr;
    engine::LoadingBar* atkBar_ = nullptr;
    engine::LoadingBar* defBar_ = nullptr;
    engine::LoadingBar* speedBar_ = nullptr;
    engine::Label* lblNo_ = nullptr;
    float hpTarget_ = 0.0f;
    float atkTarget_ = 0.0f;
    float defTarget_ = 0.0f;
    float speedTarget_ = 0.0f;
};
