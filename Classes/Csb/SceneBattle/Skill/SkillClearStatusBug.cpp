/*
 * Translates a cure type into the matching ailment and has the target remove it.
 */
#include "Csb/SceneBattle/Skill/SkillClearStatusBug.h"

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/PartsBattleObject.h"

void SkillClearStatusBug::invoke(PartsBattleObject* on) {
    using T = SKILL_DETAIL_TYPE;
    switch (static_cast<T>(type)) {
        case T::CURE_POISON: on->removeStatusBug(T::POISON); break;
        case T::CURE_PARALYSIS: on->removeStatusBug(T::PARALYSIS); break;
        case T::CURE_SLEEP: on->removeStatusBug(T::SLEEP); break;
        case T::CURE_PANIC: on->removeStatusBug(T::PANIC); break;
        case T::CURE_ANGER: on->removeStatusBug(T::ANGER); break;
        case T::CURE_ATTACK_BAN: on->removeStatusBug(T::ATTACK_BAN); break;
        case T::CURE_SKILL_BAN: on->removeStatusBug(T::SKILL_BAN); break;
        // This type names no ailment, so the choice is left to the target.
        case T::CURE_ONE: on->removeStatusBugSomethingOne(); break;
        // A type without a case leaves the target unchanged and is only reported.
        default: GAME_ASSERT_REPORT(); break;
    }
}
