/*
 * Collects the party-wide abilities of each side into lists owned by the battle and, for the
 * player, adds up the scene bonuses they give. Party rows come first, then rows made from the
 * items held, and one pass over the finished list turns both into rates here and into two counters
 * in BattleManager. Every gathering starts from a cleared list and reset sums, so it can be
 * repeated during a battle without counting anything twice. The enemy side gets a list only, with
 * no sums.
 */
#include "Csb/SceneBattle/BattleAbility.h"

#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"

namespace {

// The party-wide rows of one object: leader-only ones or the others, up to its level.
void appendPartyAbilities(std::vector<AbilityData>& out, const PartsBattleObject& object, bool leaderOnly) {
    std::vector<MData::CharacterAbility> rows;
    MDataTableCharacterManager::getInstance()->selectCharacterAbility(object.characterId, rows);
    for (const MData::CharacterAbility& row : rows) {
        // The leader_only flag has to match the pass being made, so a row is added by one of the
        // two passes and never by both. A row of level 10 is skipped for a level 9 object and
        // taken from level 10 on.
        if ((row.leader_only == 1) != leaderOnly || row.level > object.level) continue;
        const MData::Ability* ability = MDataAbilityManager::getInstance()->getAbility(row.m_ability_id);
        if (!ability || ability->scope != BattleAbility::kScopeParty) continue;
        out.push_back({row.value, "", false, ability->effect_type, ability->character_type, ability->element});
    }
}

}  // namespace

void BattleAbility::initAbility(std::vector<AbilityData>& out, const std::vector<PartsBattleObject*>& side,
                                PartsBattleObject* leader) {
    out.clear();
    for (const PartsBattleObject* object : side)
        if (object) appendPartyAbilities(out, *object, false);
    // The leader has usually been through the loop above as a member of the side, so only its
    // leader-only rows are added here. Without a leader the side keeps just the ordinary rows.
    if (leader) appendPartyAbilities(out, *leader, true);
}

PartsBattleObject* BattleAbility::getLeaderObject(BattleBase& battle, bool enemySide) {
    std::vector<PartsBattleObject*>& side = battle.getBattleObject(enemySide);
    if (enemySide) return side.empty() ? nullptr : side.front();
    const auto* leader = IDataTableCharacterManager::getInstance()->getLeaderCharacter();
    if (!leader) return nullptr;
    // The user's leader may not be on the field, in which case the result is null and no
    // leader-only rows apply.
    for (PartsBattleObject* object : side)
        if (object && object->characterId == leader->m_character_id) return object;
    return nullptr;
}

void BattleAbility::initPlayerAbility(BattleBase& battle) {
    // A reference to the battle's own list: the item rows appended below stay there for whoever
    // reads the scene abilities later.
    std::vector<AbilityData>& abilities = battle.getSceneAbility(false);
    initAbility(abilities, battle.getBattleObject(false), getLeaderObject(battle, false));

    coinRate = itemDropRate = captureRate = diamondDropRate = 0.0f;
    feverTimeRate = feverWaitCut = tapPowerRate = 0.0f;
    // The fever rate starts from a common parameter instead of zero, so abilities of that kind add
    // to a base bonus.
    feverRate = MDataTableCommonManager::getInstance()->getCommonParam(MDataTableCommonManager::kParamFeverDropBonus);
    BattleManager* manager = BattleManager::getInstance();
    // These two live in the shared manager and outlast this object, so they must be zeroed before
    // the sum or each reload would raise them further.
    manager->boxBonus = 0;
    manager->coinCapBonus = 0;

    for (const auto& owned : IDataTableItemManager::getInstance()->getItemVector()) {
        const MData::Item* item = MDataTableItemManager::getInstance()->getItem(owned.m_item_id);
        if (!item) continue;
        const MData::Ability* ability = MDataAbilityManager::getInstance()->getAbility(item->m_ability_id);
        if (!ability || ability->scope != kScopeParty) continue;
        // One row stands for the whole stack: 3 items with an ability value of 5 give a row of 15,
        // which addBonus() turns into a rate of 0.15.
        abilities.push_back({owned.count * item->ability_value, ability->log_text, false, ability->effect_type,
                             ability->character_type, ability->element});
    }
    for (const AbilityData& ability : abilities) addBonus(ability);
}

void BattleAbility::addBonus(const AbilityData& ability) {
    // Ability values are percentages, so 25 becomes 0.25. The division is done in float; the last
    // two kinds skip it and add the plain value.
    const float rate = static_cast<float>(ability.value) / 100.0f;
    switch (ability.detailType) {
        case kCoinRate: coinRate += rate; break;
        case kItemDropRate: itemDropRate += rate; break;
        case kCaptureRate: captureRate += rate; break;
        case kDiamondDropRate: diamondDropRate += rate; break;
        case kFeverTimeRate: feverTimeRate += rate; break;
        case kFeverWaitCut: feverWaitCut += rate; break;
        case kFeverRate: feverRate += rate; break;
        case kTapPowerRate: tapPowerRate += rate; break;
        case kBoxBonus: BattleManager::getInstance()->boxBonus += ability.value; break;
        case kCoinCapBonus: BattleManager::getInstance()->coinCapBonus += ability.value; break;
        // Other effect types give no scene bonus, but their rows remain in the ability list.
        default: break;
    }
}

void BattleAbility::initEnemyAbility(BattleBase& battle) {
    initAbility(battle.getSceneAbility(true), battle.getBattleObject(true), getLeaderObject(battle, true));
}

void BattleAbility::reloadPlayerAbility(BattleBase& battle) {
    initPlayerAbility(battle);
    // The members are set up again only after the lists and sums are complete, so none of them
    // starts from a half-built list.
    for (PartsBattleObject* object : battle.getBattleObject(false))
        if (object) object->initStatus(-1, true);
}
