/*
 * Carries out a queued party swap in a single call: the battle's handler gets the change id, then
 * the skill's name is logged.
 */
#include "Csb/SceneBattle/Skill/SkillChange.h"

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Database/MDataManager/MDataTableSkillManager.h"

SkillChange::SkillChange(int id, int change, PartsBattleObject* object) : user(object), changeId(change), skillId(id) {}

void SkillChange::run(std::function<void()> /*doneCallback*/) {
    const MData::Skill* row = MDataTableSkillManager::getInstance()->getSkill(skillId);
    BattleBase* battle = PartsBattleObject::getBattle();
    if (battle && battle->changePlayerHandler) {
        battle->changePlayerHandler(changeId);
    } else {
        GAME_ASSERT_REPORT();
    }
    if (battle && row) battle->setLogText(row->name, true);
    // Both flags are set even when no handler was there, so the controller can remove the action.
    // The done callback is not called, as this action does not block.
    isStarted = true;
    isFinished = true;
}
