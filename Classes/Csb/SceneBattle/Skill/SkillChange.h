#pragma once

#include "Csb/SceneBattle/Skill/Skill.h"
#include "engine/base/RefPtr.h"

class PartsBattleObject;

// A party swap shown as an action: the quest screen swaps the member and the skill's name is
// logged. It ends as soon as it starts and never holds the battle.
class SkillChange : public Skill {
public:
    // The skill whose name a party member's swap logs.
    static constexpr int kChangeSkillId = 3;

    SkillChange(int skillId, int changeId, PartsBattleObject* user);
    void run(std::function<void()> doneCallback) override;

    engine::RefPtr<PartsBattleObject> user;
    int changeId = 0;
    int skillId = 0;
};
