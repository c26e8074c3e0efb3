#pragma once

#include <functional>
#include <utility>

#include "Common/PartsAnimation.h"

namespace engine {
class Sprite;
}

// The modifier icon over a battle object ("PartsBuffIcon.csb"; children "bg", "icon",
// "yazirushi_up", "yazirushi_down"). Once a second it steps to the next skill modifier the
// owner carries, so several modifiers are shown in turn.
class PartsBuffIcon : public PartsAnimation {
public:
    static constexpr const char* kLayoutFile = "PartsBuffIcon.csb";
    // Seconds each icon stays before the next one is looked for.
    static constexpr float kInterval = 1.0f;

    // What is shown: "up" means the owner's skill-modifier rate of the type is above 0, "down"
    // below 0.
    enum ICON_TYPE {
        ICON_NONE = -1,
        ICON_ATK_UP = 0,
        ICON_ATK_DOWN,
        ICON_DAMAGE_UP,
        ICON_DAMAGE_CUT,
        ICON_DEF_UP,
        ICON_DEF_DOWN,
        ICON_DAMAGE_UP_ONE,
        ICON_DAMAGE_CUT_ONE,
        ICON_MAGIC_ATK_UP,
        ICON_MAGIC_ATK_DOWN,
        ICON_MAGIC_DEF_UP,
        ICON_MAGIC_DEF_DOWN,
        ICON_MAGIC_DAMAGE_UP,
        ICON_MAGIC_DAMAGE_CUT,
        ICON_MAGIC_DAMAGE_UP_ONE,
        ICON_MAGIC_DAMAGE_CUT_ONE,
        ICON_SPEED_UP,
        ICON_SPEED_DOWN,
        ICON_CRITICAL_UP,
        ICON_CRITICAL_DOWN,
        ICON_CRITICAL_DAMAGE_UP,
        ICON_CRITICAL_DAMAGE_DOWN,
        ICON_HEAL_UP,
        ICON_HEAL_DOWN,
        ICON_HIT_UP,
        ICON_HIT_DOWN,
        ICON_COUNT
    };

    // The battle object the icon belongs to, seen through two questions.
    struct Owner {
        std::function<bool()> isDead;
        // The owner's getSkillBuffRate for a SKILL_DETAIL_TYPE value.
        std::function<float(int detailType)> getSkillBuffRate;
    };

    static PartsBuffIcon* create();
    // Loads a new icon (its reader registered first); null when that fails.
    static PartsBuffIcon* createNode();

    void onAssignMemberVariable() override;
    void update(float dt) override;

    void setOwner(Owner owner) { owner_ = std::move(owner); }
    // Plays the layout's timeline in a loop and starts the per-frame update.
    void start();
    // Whether the owner's modifiers call for that icon now.
    bool check(int icon) const;
    // Takes the icon only when check holds; shows nothing by itself.
    void set(int icon);
    // The picture and arrow of the current icon; ICON_NONE hides the widget.
    void show();
    int getIconType() const { return icon_; }

protected:
    PartsBuffIcon() = default;

private:
    bool ownerIsDead() const;
    void stepToNextIcon();

    Owner owner_;
    int icon_ = ICON_NONE;
    // Counts down to the next step; 0 at first, so the first update picks an icon at once.
    float untilNextStep_ = 0.0f;
    engine::Sprite* iconSprite_ = nullptr;
    engine::Node* arrowUp_ = nullptr;
    engine::Node* arrowDown_ = nullptr;
};
