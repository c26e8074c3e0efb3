#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
}
class PartsAnimationButton;
class PartsBattleMenuSkill;
class PartsBattleObject;

// The command menu of manual play ("PartsBattleMenu.csb": "frameRed", "autoButton",
// "skillCell"): the auto switch, the skill row of the member whose turn it is, and the detail
// panel a long touch on a skill shows. It slides up into view and down out of it.
class PartsBattleMenu : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsBattleMenu.csb";
    static constexpr const char* kAutoButtonFile = "PartsBtnAuto.csb";
    static constexpr const char* kAutoOff = "animation0";
    static constexpr const char* kAutoOn = "animation1";
    static constexpr int kFrameZ = 50;
    static constexpr int kSkillRowZ = 300;
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr int kSlideTag = 0x51de;

    static PartsBattleMenu* create();
    // Loads a new menu (its readers registered first); null when that fails.
    static PartsBattleMenu* createNode();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;

    void openSkillMenu(PartsBattleObject* object);
    void clearSkillMenu();
    void slideUp();
    void slideDown();
    // Down and hidden at once, as after slideDown: a battle's menu waits there until its
    // commands are wanted (the footer covers only part of it).
    void putDown();
    // Flips the stored auto setting, shows it and tells the battle.
    void toggleAuto();

    bool isUp() const { return isUp_; }
    bool isSliding() const { return isSliding_; }
    PartsBattleMenuSkill* getSkillRow() const { return skillRow_; }
    engine::Node* getSkillCell() const { return skillCell_; }
    PartsAnimationButton* getAutoButton() const { return autoButton_; }

protected:
    PartsBattleMenu() = default;

private:
    void showAuto(bool on);
    void showDetail(int skillId, int level);
    void slide(bool up);

    engine::Node* frameRed_ = nullptr;
    PartsAnimationButton* autoButton_ = nullptr;
    engine::Node* skillCell_ = nullptr;
    engine::Label* cellName_ = nullptr;
    engine::Label* cellLevel_ = nullptr;
    PartsBattleMenuSkill* skillRow_ = nullptr;
    bool isUp_ = true;
    bool isSliding_ = false;
};
