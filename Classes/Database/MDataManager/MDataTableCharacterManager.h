#pragma once

#include <vector>

#include "Database/MData/MDataCharacter.h"
#include "Database/MData/MDataCharacterAbility.h"
#include "Database/MData/MDataCharacterSkill.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_character with the skills (m_character_skill) and abilities (m_character_ability) gained by level.
class MDataTableCharacterManager : public MDataSingleton<MDataTableCharacterManager> {
public:
    const MData::Character* getCharacter(int id) const;
    // Copies the row; false after an assertion report when there is none.
    bool selectCharacter(int id, MData::Character* out) const;
    // Append the character's rows in table order.
    void selectCharacterSkill(int characterId, std::vector<MData::CharacterSkill>& out) const;
    void selectCharacterAbility(int characterId, std::vector<MData::CharacterAbility>& out) const;
    // The first skill of the character learned exactly at level.
    bool existLearnedSkill(int characterId, int level, int* skillId) const;
    std::vector<MData::Character> selectCharacterFromRarity(int rarity) const;

    const std::vector<MData::Character>& getCharacterList() const { return characters_; }

private:
    friend class MDataSingleton<MDataTableCharacterManager>;
    MDataTableCharacterManager() = default;
    void initVectors();

    std::vector<MData::Character> characters_;
    std::vector<MData::CharacterSkill> skills_;
    std::vector<MData::CharacterAbility> abilities_;
};
