/*
 * Loads m_character_ability by column position; the six fields are all integers, so a swapped pair
 * would go unnoticed by the compiler.
 */
#include "Database/MData/MDataCharacterAbility.h"

#include "Database/MData/MDataRowReader.h"

void MDataCharacterAbility::selectCharacterAbility(std::vector<MData::CharacterAbility>& out) {
    MDataRowReader::selectAll(
        "m_character_ability", out, [](MDataRowReader& row, MData::CharacterAbility& r) {
            row >> r.id >> r.m_character_id >> r.m_ability_id >> r.value >> r.level >> r.leader_only;
        });
}
