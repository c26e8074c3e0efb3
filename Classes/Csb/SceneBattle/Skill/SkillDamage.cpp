/*
 * Works out one hit and delivers it. The skill power goes through the level rate and, for a tap,
 * the tap rate; attack and defence after their modifiers then give a base damage, which the up and
 * cut rates and finally the collected DamageSteps adjust. Sound, number and hit effect come next,
 * and the target loses HP last. Tuning rates come from the common parameter table, while fever and
 * the tap bonus need a quest scene.
 */
#include "Csb/SceneBattle/Skill/SkillDamage.h"

#include <string>

#include "Common/AudioManager.h"
#include "Common/GameAssert.h"
#include "Common/Random.h"
#include "Csb/SceneBattle/BattleAbility.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/QuestBattleScene.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/WorkCommon.h"
#include "Work/WorkCommonBattle.h"

namespace {

using T = SKILL_DETAIL_TYPE;
using W = WorkCommonBattle;
using C = MDataTableCommonManager;

float param(int id) { return C::getInstance()->getCommonParam(id); }

// Made once: the audio layer takes names as strings, and every hit plays one.
const std::string kHitSound = "sen_ka_kiru05.mp3";
const std::string kCriticalSound = "damage.mp3";

}  // namespace

SkillDamage::LabelStyle SkillDamage::getLabelStyle(float elementRate) {
    LabelStyle style;
    style.colour = BattleObjectDisplay::kWhite;
    // A rate of exactly 1 fails both tests and keeps the defaults; 0.9 already counts as resisted
    // and 1.1 as weak.
    if (elementRate > 1.0f) {
        style.colour = BattleObjectDisplay::kRed;
        style.marks.weak = true;
        style.scale = kWeakScale;
    } else if (elementRate < 1.0f) {
        style.colour = BattleObjectDisplay::kBlue;
        style.marks.resist = true;
        style.scale = kResistScale;
    }
    return style;
}

void SkillDamage::invoke(PartsBattleObject* target) {
    // run() sets skill and restart() clears it, so an invoke outside a run can arrive here without
    // one.
    if (!target || !user || !skill) {
        GAME_ASSERT_REPORT();
        return;
    }
    QuestBattleScene* quest = BattleManager::getInstance()->sceneBattle;

    int power = W::calculateSkillPower(value, level, param(C::kParamSkillLevelPowerRate));
    // The tap bonus is read from the quest scene; without that scene a tap keeps the ordinary
    // skill power.
    if (isTap && quest)
        power = W::calculateTapPower(power, param(C::kParamTapPowerDivisor), quest->getBattleAbility().tapPowerRate);

    // Any attribute other than PHYSICAL uses the magic modifiers in all the choices below.
    const bool physical = skill->attribute == static_cast<int>(SKILL_ATTRIBUTE::PHYSICAL);
    const int a = W::applyStatRate(user->getAtk(), user->getBuffRate(physical ? T::ATK : T::MAGIC_ATK));
    const int d = W::applyStatRate(target->getDef(), target->getBuffRate(physical ? T::DEF : T::MAGIC_DEF));
    float g = static_cast<float>(WorkCommon::calculateDamage(a, d, power));
    const float up = physical ? user->getBuffRate(T::DAMAGE_UP) + user->getBuffRate(T::DAMAGE_UP_ONE)
                              : user->getBuffRate(T::MAGIC_DAMAGE_UP) + user->getBuffRate(T::MAGIC_DAMAGE_UP_ONE);
    const float cut = physical ? target->getBuffRate(T::DAMAGE_CUT) + target->getBuffRate(T::DAMAGE_CUT_ONE)
                               : target->getBuffRate(T::MAGIC_DAMAGE_CUT) + target->getBuffRate(T::MAGIC_DAMAGE_CUT_ONE);
    g = W::applyDamageUpCut(g, up, cut);
    if (physical) target->addPhysicalDamage();

    const auto element = static_cast<ELEMENT_TYPE>(skill->element);
    W::DamageSteps steps;
    steps.elementRate = WorkCommon::getElementDamageRate(element, target->getElementType());
    steps.sameElement = user->getElementType() != ELEMENT_TYPE::NORMAL && user->getElementType() == element;
    steps.sameElementRate = param(C::kParamSameElementRate);
    // The remainder is 0 to 99, so the roll runs from 1 to 100.
    const int roll = static_cast<int>(Random::lrand48() % 100) + 1;
    steps.critical = W::isCritical(roll, value2, user->getBuffRate(T::CRITICAL));
    steps.criticalRate = param(C::kParamCriticalDamageRate);
    if (steps.critical) steps.criticalDamageRate = user->getBuffRate(T::CRITICAL_DAMAGE);
    // Element 1 reads kElementCutFirst itself and element 3 the type two places after it. The
    // range test keeps other elements from reading an unrelated modifier.
    if (skill->element >= static_cast<int>(ELEMENT_TYPE::FIRE) && skill->element <= static_cast<int>(ELEMENT_TYPE::DARK))
        steps.elementCutRate =
            target->getBuffRate(static_cast<T>(BattleTypeRange::kElementCutFirst + skill->element - 1));
    BattleBase* battle = PartsBattleObject::getBattle();
    const bool boss = battle && battle->isBossBattle();
    // Fever counts only for hits by the player's side, and not in a boss battle.
    steps.fever = quest && quest->isFeverActive() && !boss && !user->isEnemySide;
    steps.guard = target->isGuard;
    steps.guardRate = target->guardRate;
    g = W::applyDamageSteps(g, steps);

    AudioManager::getInstance()->playEffect(steps.critical ? kCriticalSound : kHitSound, 1.0f);
    LabelStyle style = getLabelStyle(steps.elementRate);
    style.marks.critical = steps.critical;
    const float y = target->getSpriteHeight() * 0.5f;
    BattleObjectDisplay::showDamage(target, static_cast<int>(g), style.colour, style.scale, y, style.marks);
    BattleObjectDisplay::showHitEffect(target, y);
    // Cut to a whole number just as the label is: at 57.9 the label shows 57 and 57 is passed on.
    target->damage(static_cast<int>(g));
}
