#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "Common/TapLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One skill of the command menu ("PartsSkillIcon.csb": "posIcon", "icon", "label", "nameLabel",
// "ban"): the picture of its category, uses left of the most, its name, and a ban mark when it
// cannot be picked. Taps and long touches go to the skill row.
class PartsSkillIcon : public TapLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsSkillIcon.csb";
    static constexpr const char* kUnlimited = "\xE2\x88\x9E";  // "∞"
    static constexpr float kUnlimitedScale = 0.8f;

    static PartsSkillIcon* create();
    // Loads a new icon (its reader registered first); null when that fails.
    static PartsSkillIcon* createNode();
    // The picture of a SKILL_TYPE_2 category; any other value shows the normal one.
    static const char* getIconFile(int category);

    void onRegisterCustomClass() override {}
    void onAssignMemberVariable() override;
    void setSkill(int category, int uses, int maxUses, const std::string& name, bool enabled);

    void onTouchLongEnded() override;

    std::function<void()> longTapEndCallback;

    engine::Label* getUsesLabel() const { return label_; }
    engine::Label* getNameLabel() const { return nameLabel_; }
    engine::Sprite* getBan() const { return ban_; }
    engine::Sprite* getIcon() const { return icon_; }

protected:
    PartsSkillIcon() = default;

private:
    engine::Node* posIcon_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Sprite* ban_ = nullptr;
};
