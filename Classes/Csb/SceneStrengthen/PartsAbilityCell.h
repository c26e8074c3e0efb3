#pragma once

#include <string>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One row of the learn list ("PartsAbilityCell.csb"): the level, the name and the description
// of a skill or ability; grey while not learned yet.
class PartsAbilityCell : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsAbilityCell.csb";
    static constexpr const char* kAbilityBackground = "cell_ability.png";
    static constexpr int kAbilityStringId = 11;
    static constexpr float kDescriptionScale = 0.6f;

    static PartsAbilityCell* create();
    static PartsAbilityCell* createFromLayout();

    void onAssignMemberVariable() override;
    void setData(int level, const std::string& name, const std::string& description, bool learned);

    engine::Sprite* getBackground() const { return bg_; }
    engine::Label* getDescription() const { return description_; }

protected:
    PartsAbilityCell() = default;

private:
    engine::Sprite* bg_ = nullptr;
    engine::Label* lblLearnLv_ = nullptr;
    engine::Label* lblAbility_ = nullptr;
    engine::Node* posLeft_ = nullptr;
    engine::Node* posRight_ = nullptr;
    engine::Label* description_ = nullptr;
};
