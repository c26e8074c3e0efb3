/*
 * Loads m_character_skill by column position; its rows start with the character id, without an id
 * of their own.
 */
#include "Database/MData/MDataCharacterSkill.h"

#include "Database/MData/MDataRowReader.h"

void MDataCharacterSkill::selectCharacterSkill(std::vector<MData::CharacterSkill>& out) {
    MDataRowReader::selectAll("m_character_skill", out, [](MDataRowReader& row, MData::CharacterSkill& r) {
        row >> r.m_character_id >> r.m_skill_id >> r.level;
    });
}
