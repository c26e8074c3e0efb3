/*
 * Declares the cell that shows a skill or an ability in the strengthening lists. The layout
 * supplies most of its nodes, while the description label is created in code, and both data
 * setters end in setDescription.
 */
#pragma once

#include "Common/CustomClassInterface.h"
#include "Database/MData/MDataCharacterAbility.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class PartsElementIcon;

// One skill with its numbers, or one ability with its text ("PartsSkillCell.csb").
class PartsSkillCell : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsSkillCell.csb";
    static constexpr const char* kAbilityBackground = "cell_ability.png";
    static constexpr const char* kDescriptionFont = "font_white_2.fnt";
    // Also divides the wrap width in setDescription, so changing it keeps the text inside the same
    // band.
    static constexpr float kDescriptionScale = 0.5f;
    // Skills of this attribute spend a level per use: their level reads as a count.
    static constexpr int kConsumableAttribute = 2;
    static constexpr int kConsumableStringId = 3;
    static constexpr int kSkillStringId = 87;
    static constexpr int kAbilityStringId = 11;
    // First of five consecutive ids, 88 to 92, for categories 0 to 4. Inserting a string between
    // them would shift the type names.
    static constexpr int kFirstTypeStringId = 88;
    static constexpr int kOtherTypeStringId = 93;
    static constexpr int kUsesStringId = 94;
    static constexpr int kHitRateStringId = 127;

    static PartsSkillCell* create();
    static PartsSkillCell* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;

    // For a consumable skill, level is shown as the remaining count.
    void setData(int mSkillId, int level);
    void setDataAbility(const MData::CharacterAbility& row);
    // Grey (60, 60, 60) while chosen for discarding.
    void changeTrash(bool trash);

    engine::Label* getDescription() const { return description_; }

protected:
    PartsSkillCell() = default;

private:
    void setDescription(const std::string& text);

    // Plain pointers into the node tree, null until onAssignMemberVariable has run or when the
    // layout has no such child.
    engine::Sprite* bg_ = nullptr;
    engine::Label* lblSkill_ = nullptr;
    engine::Label* lblSkillName_ = nullptr;
    engine::Label* lblStar_ = nullptr;
    engine::Label* labelCount_ = nullptr;
    engine::Label* labelUseCount_ = nullptr;
    engine::Label* labelSkillType_ = nullptr;
    engine::Label* lblHitRate_ = nullptr;
    PartsElementIcon* elementIcon_ = nullptr;
    // These two mark the left and right edge of the description band.
    engine::Node* posLeft_ = nullptr;
    engine::Node* posRight_ = nullptr;
    engine::Label* description_ = nullptr;
};
