/*
 * Plays one member of the arena opponent's party. onInitSkill turns the received skills into slots
 * with a number of uses and keeps the normal attack apart in normalSkill. Each turn onGetUseSkill
 * gives ArenaSkillChoice a roll, the side's health and three ways to pick a slot, then turns the
 * answer back into a skill pointer. On death, isDying stays set until the animation ends or fails
 * to start.
 */
#include "Csb/SceneArena/PartsArenaBattleObject.h"

#include "Common/GameAssert.h"
#include "Common/Random.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableSkillManager.h"
#include "Work/ArenaSkillChoice.h"

namespace {

using C = MDataTableCommonManager;

float param(int id) { return C::getInstance()->getCommonParam(id); }

bool isCategory(const MData::Skill& skill, SKILL_TYPE_2 category) {
    return skill.category == static_cast<int>(category);
}

// Category 6 holds mixed skills; only those with a heal effect count as heals.
constexpr int kMixedCategory = 6;

}  // namespace

PartsArenaBattleObject* PartsArenaBattleObject::create() {
    auto* object = new PartsArenaBattleObject();
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

bool PartsArenaBattleObject::isHealSlot(const Skill& slot) const {
    if (isCategory(slot, SKILL_TYPE_2::HEAL)) return true;
    // A mixed skill needs the master's word on its effect, since its category alone does not tell
    // a heal from the rest.
    return slot.category == kMixedCategory && MDataTableSkillManager::getInstance()->isHealEffect(slot.id);
}

void PartsArenaBattleObject::onInitSkill() {
    auto* master = MDataTableSkillManager::getInstance();
    skills.clear();
    for (const CharacterSkill& received : info.skills) {
        const MData::Skill* row = master->getSkill(received.skillId);
        // Ids without a master row and normal attacks get no slot, so skills may be shorter than
        // info.skills.
        if (!row || isCategory(*row, SKILL_TYPE_2::NORMAL)) continue;
        Skill slot;
        static_cast<MData::Skill&>(slot) = *row;
        slot.level = received.level;
        // At level 1 the product would be 0, so the factor is fixed at 1. With a parameter of 1.5,
        // level 3 gives 1.5 * 2 = 3, and a use_count of 4 becomes 12 uses; fractions are cut off.
        const float factor =
            received.level == 1 ? 1.0f : param(C::kParamSkillUsesPerLevel) * static_cast<float>(received.level - 1);
        slot.uses = slot.maxUses = static_cast<int>(factor * static_cast<float>(row->use_count));
        skills.push_back(slot);
    }
    if (const MData::Skill* attack = master->getSkill(static_cast<int>(param(C::kParamAttackSkillId)))) {
        static_cast<MData::Skill&>(normalSkill) = *attack;
        normalSkill.level = 1;
        // normalSkill is not part of skills, so the picks that require uses > 0 never test this
        // -1.
        normalSkill.uses = normalSkill.maxUses = -1;
    } else {
        GAME_ASSERT_REPORT();
    }
}

// Aims at the lowest health for normal, attack and heal skills and for mixed ones that heal.
// Everything else, a null skill included, is random.
PartsBattleObject::TARGET_TYPE PartsArenaBattleObject::onGetTargetType(const MData::Skill* skill) {
    if (!skill) return RANDOM;
    if (isCategory(*skill, SKILL_TYPE_2::NORMAL) || isCategory(*skill, SKILL_TYPE_2::ATTACK) ||
        isCategory(*skill, SKILL_TYPE_2::HEAL))
        return LOWEST_HP;
    if (skill->category == kMixedCategory)
        return MDataTableSkillManager::getInstance()->isHealEffect(skill->id) ? LOWEST_HP : RANDOM;
    return RANDOM;
}

PartsBattleObject::Skill* PartsArenaBattleObject::pickAmong(const std::vector<Skill*>& slots) {
    // Also keeps the modulo below from dividing by zero. With three slots, a random value of 7
    // picks index 1.
    if (slots.empty()) return nullptr;
    return slots[static_cast<size_t>(Random::lrand48()) % slots.size()];
}

PartsBattleObject::Skill* PartsArenaBattleObject::getSkillRandom() {
    std::vector<Skill*> slots;
    for (Skill& s : skills)
        if (!isHealSlot(s) && s.uses > 0 && canSkill(s)) slots.push_back(&s);
    return pickAmong(slots);
}

PartsBattleObject::Skill* PartsArenaBattleObject::getAttackSkill() {
    std::vector<Skill*> slots;
    for (Skill& s : skills)
        if (isCategory(s, SKILL_TYPE_2::ATTACK) && s.uses > 0 && canSkill(s)) slots.push_back(&s);
    return pickAmong(slots);
}

PartsBattleObject::Skill* PartsArenaBattleObject::getHealSkill() {
    std::vector<Skill*> slots;
    for (Skill& s : skills)
        if (isHealSlot(s)) slots.push_back(&s);
    return pickAmong(slots);
}

PartsBattleObject::Skill* PartsArenaBattleObject::onGetUseSkill() {
    // Turns a slot pointer into its index in skills, so the third slot gives 2, and a null pick
    // into kNormal. This holds as long as skills is not changed during the choice.
    auto indexOf = [this](Skill* slot) {
        return slot ? static_cast<int>(slot - skills.data()) : ArenaSkillChoice::kNormal;
    };
    ArenaSkillChoice::Turn turn;
    turn.roll = Random::lrand48();
    turn.hasSkills = !skills.empty();
    // The picks are passed as functions, so each draws its random number when the choice calls it,
    // after the roll above.
    turn.healPick = [&] { return indexOf(getHealSkill()); };
    turn.randomPick = [&] { return indexOf(getSkillRandom()); };
    turn.attackPick = [&] { return indexOf(getAttackSkill()); };
    // Expects a real slot index; kNormal must not be passed here.
    turn.categoryOf = [this](int slot) { return skills[static_cast<size_t>(slot)].category; };
    if (BattleBase* battle = getBattle()) {
        for (PartsBattleObject* member : battle->getBattleObject(isEnemySide)) {
            const float maxHp = member->getMaxHP();
            // Health as a share of the maximum: 30 of 120 gives 0.25. A maximum of 0 counts as 0
            // instead of dividing by it. Without a battle the list stays empty.
            turn.sideHpShares.push_back(maxHp > 0.0f ? static_cast<float>(member->hp) / maxHp : 0.0f);
        }
    }
    // lastWasSupport goes in by pointer and lives in this object, so the choice can carry it from
    // one turn to the next.
    const int slot = ArenaSkillChoice::choose(turn, &lastWasSupport);
    return slot == ArenaSkillChoice::kNormal ? &normalSkill : &skills[static_cast<size_t>(slot)];
}

void PartsArenaBattleObject::onDead() {
    isDying = true;
    // Counted before the animation is tried, because each path below ends in one deadCallback that
    // takes it back.
    pendingDeaths += 1;
    PartsSSPlayer* animation = PartsSSPlayer::create();
    if (!animation || !animation->setSSPlayerId(kDeathAnimation, 0) || !animation->getPlayer()) {
        // Nothing to wait for: the match must not stall on a missing animation.
        deadCallback();
        return;
    }
    animation->setEndCallback([this](PartsSSPlayer* self) {
        // PartsSSPlayer runs a copy of the callback, so clearing the stored one here does not
        // destroy the lambda while it is running.
        self->setEndCallback(nullptr);
        deadCallback();
    });
    addEffect(animation);
    if (!animation->getPlayer()->play(kDeathMotion, 1)) {
        GAME_ASSERT_REPORT();
        // Removed first, so that this death cannot be counted down a second time by the animation.
        animation->setEndCallback(nullptr);
        deadCallback();
    }
}

void PartsArenaBattleObject::deadCallback() {
    pendingDeaths -= 1;
    // With two deaths pending, the first call leaves 1 and isDying stays true; the second clears
    // it. An extra call is held at 0.
    if (pendingDeaths <= 0) {
        pendingDeaths = 0;
        isDying = false;
    }
}
