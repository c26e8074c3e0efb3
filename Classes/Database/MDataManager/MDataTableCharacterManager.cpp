/*
 * Keeps the characters and their per-level skill and ability rows in three vectors, filled
 * together when the manager is created. Skill and ability rows belong to a character through
 * m_character_id, and each query scans the vector it needs in table order. getCharacter() points
 * into the vector, while the select methods copy rows out.
 */
#include "Database/MDataManager/MDataTableCharacterManager.h"

#include "Common/GameAssert.h"
#include "Database/MDataManager/MDataLookup.h"

void MDataTableCharacterManager::initVectors() {
    characters_.clear();
    skills_.clear();
    abilities_.clear();
    MDataCharacter::selectCharacter(characters_);
    MDataCharacterSkill::selectCharacterSkill(skills_);
    MDataCharacterAbility::selectCharacterAbility(abilities_);
}

const MData::Character* MDataTableCharacterManager::getCharacter(int id) const {
    return MDataLookup::findById(characters_, id);
}

// A null out is reported and refused just like a missing id.
bool MDataTableCharacterManager::selectCharacter(int id, MData::Character* out) const {
    const MData::Character* character = getCharacter(id);
    if (!character || !out) {
        GAME_ASSERT_REPORT();
        return false;
    }
    *out = *character;
    return true;
}

// Does not clear out first, so a reused vector keeps its earlier rows.
void MDataTableCharacterManager::selectCharacterSkill(int characterId,
                                                      std::vector<MData::CharacterSkill>& out) const {
    MDataLookup::appendIf(skills_, out,
                          [characterId](const auto& row) { return row.m_character_id == characterId; });
}

void MDataTableCharacterManager::selectCharacterAbility(int characterId,
                                                        std::vector<MData::CharacterAbility>& out) const {
    MDataLookup::appendIf(abilities_, out,
                          [characterId](const auto& row) { return row.m_character_id == characterId; });
}

// With a skill at level 5, asking for level 6 gives false. skillId may be null when only the
// answer matters, and it is left unwritten on false.
bool MDataTableCharacterManager::existLearnedSkill(int characterId, int level, int* skillId) const {
    const MData::CharacterSkill* skill = MDataLookup::findFirst(
        skills_, [&](const auto& row) { return row.m_character_id == characterId && row.level == level; });
    if (!skill) return false;
    if (skillId) *skillId = skill->m_skill_id;
    return true;
}

std::vector<MData::Character> MDataTableCharacterManager::selectCharacterFromRarity(int rarity) const {
    return MDataLookup::copyIf(characters_, [rarity](const auto& row) { return row.rarity == rarity; });
}
