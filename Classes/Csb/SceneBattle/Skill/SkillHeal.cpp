/*
 * Computes the heal, shows it in green, plays the sound and restores the HP last.
 */
#include "Csb/SceneBattle/Skill/SkillHeal.h"

#include "Common/AudioManager.h"
#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Work/WorkCommon.h"

void SkillHeal::invoke(PartsBattleObject* target) {
    if (!target || !user) {
        GAME_ASSERT_REPORT();
        return;
    }
    float h = static_cast<float>(WorkCommon::calculateHeal(target->getMaxHP(), value));
    // A modifier of 0.2 turns a base heal of 50 into 60; the fraction is cut off below for label
    // and heal alike.
    h = h + h * user->getBuffRate(SKILL_DETAIL_TYPE::HEAL_UP);
    BattleObjectDisplay::showDamage(target, static_cast<int>(h), BattleObjectDisplay::kGreen, kLabelScale,
                                    target->getSpriteHeight() * 0.5f, {});
    AudioManager::getInstance()->playEffect("cure.mp3", 1.0f);
    target->heal(static_cast<int>(h));
}
