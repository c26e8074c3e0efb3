/*
 * Builds the effect object for one table row. createSkillDetail() looks up the row's detail, lets
 * createForType() choose the class from the detail type, then copies both rows' columns and the
 * owner's data into it. The skill row and the callback are not set here; they arrive with run().
 */
#include "Csb/SceneBattle/Skill/SkillDetailSetFactory.h"

#include "Common/GameAssert.h"
#include "Csb/SceneBattle/BattleTypes.h"
#include "Csb/SceneBattle/Skill/SkillATB.h"
#include "Csb/SceneBattle/Skill/SkillBuff.h"
#include "Csb/SceneBattle/Skill/SkillClearBuff.h"
#include "Csb/SceneBattle/Skill/SkillClearStatusBug.h"
#include "Csb/SceneBattle/Skill/SkillDamage.h"
#include "Csb/SceneBattle/Skill/SkillGuard.h"
#include "Csb/SceneBattle/Skill/SkillHeal.h"
#include "Csb/SceneBattle/Skill/SkillNoEffect.h"
#include "Csb/SceneBattle/Skill/SkillStatusBug.h"
#include "Database/MDataManager/MDataTableSkillManager.h"

namespace {

using T = SKILL_DETAIL_TYPE;

// Both ends are included. The ranges rest on the numeric order of the enum, so a value inserted
// between two ends is routed to that range's class.
bool within(int v, T first, T last) {
    return v >= static_cast<int>(first) && v <= static_cast<int>(last);
}

}  // namespace

std::shared_ptr<SkillDetailSet> SkillDetailSetFactory::createForType(int t) {
    if (t == static_cast<int>(T::DAMAGE)) return std::make_shared<SkillDamage>();
    if (t == static_cast<int>(T::HEAL)) return std::make_shared<SkillHeal>();
    // SkillBuff is given its type on construction; the other classes are built without it and get
    // it through setDetail().
    if (within(t, T::ATK, T::DARK_CUT) || within(t, T::DAMAGE_UP_ONE, T::MAGIC_DAMAGE_CUT_ONE))
        return std::make_shared<SkillBuff>(static_cast<T>(t));
    if (within(t, T::ATTACK_BAN, T::COVER) || within(t, T::REFLECT_ATTACK, T::REFLECT_MAGIC))
        return std::make_shared<SkillStatusBug>();
    if (t == static_cast<int>(T::ATB)) return std::make_shared<SkillATB>();
    if (t == static_cast<int>(T::GUARD_RATE)) return std::make_shared<SkillGuard>();
    if (within(t, T::CLEAR_BUFF, T::CLEAR_DEBUFF)) return std::make_shared<SkillClearBuff>();
    // A new type inside this range also needs a case in SkillClearStatusBug::invoke(), which
    // otherwise just reports it.
    if (within(t, T::CURE_POISON, T::CURE_ONE)) return std::make_shared<SkillClearStatusBug>();
    if (t == static_cast<int>(T::NO_EFFECT)) return std::make_shared<SkillNoEffect>();
    return nullptr;
}

std::shared_ptr<SkillDetailSet> SkillDetailSetFactory::createSkillDetail(int skillId, int level,
                                                                         const MData::SkillDetailSet* row,
                                                                         PartsBattleObject* user) {
    const MData::SkillDetail* detail =
        row ? MDataTableSkillManager::getInstance()->getSkillDetail(row->m_skill_detail_id) : nullptr;
    std::shared_ptr<SkillDetailSet> set = detail ? createForType(detail->type) : nullptr;
    // A null row gives a null detail and so an empty set, which means both pointers can be
    // dereferenced past this check.
    if (!set) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    set->setRow(*row);
    set->setDetail(*detail);
    set->user = user;
    set->level = level;
    set->skillId = skillId;
    return set;
}
