#pragma once

#include <functional>
#include <vector>

#include "Csb/SceneBattle/PartsBattleMenuContent.h"
#include "Csb/SceneBattle/PartsBattleObject.h"

class PartsSkillIcon;

// The command menu's row of skills for one party member: the normal attack first, then its
// skills. A tap on a usable skill runs it and closes the menu; a long touch shows its details.
class PartsBattleMenuSkill : public PartsBattleMenuContent {
public:
    static constexpr float kIconGap = 50.0f;
    static constexpr float kFirstIconX = 30.0f;

    // Told which skill a long touch shows (null when it ends).
    using DetailCallback = std::function<void(const PartsBattleObject::Skill* skill)>;

    static PartsBattleMenuSkill* create();

    void initSkillIconList(PartsBattleObject* object);
    void clear();
    // What a tap on icon k does: runs the skill unless it is spent or refused.
    void selectSkill(size_t k);

    DetailCallback detailCallback;

    const std::vector<PartsSkillIcon*>& getIcons() const { return icons_; }
    PartsBattleObject* getObject() const { return object_; }

protected:
    PartsBattleMenuSkill() = default;

private:
    // The slot behind icon k, looked up again: the object's list may have changed.
    PartsBattleObject::Skill* slotAt(size_t k) const;

    PartsBattleObject* object_ = nullptr;
    std::vector<PartsSkillIcon*> icons_;
};
