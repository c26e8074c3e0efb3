/*
 * Loads m_character by column position; speed is the one float among the numbers, so its place in
 * the chain matters doubly.
 */
#include "Database/MData/MDataCharacter.h"

#include "Database/MData/MDataRowReader.h"

void MDataCharacter::selectCharacter(std::vector<MData::Character>& out) {
    MDataRowReader::selectAll("m_character", out, [](MDataRowReader& row, MData::Character& r) {
        row >> r.id >> r.number >> r.element >> r.name >> r.text >> r.ssplayer_id >> r.change_parts_id >>
            r.hp >> r.attack >> r.defense >> r.speed >> r.rarity;
    });
}
