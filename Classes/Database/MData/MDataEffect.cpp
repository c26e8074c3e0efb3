/*
 * Loads m_effect by column position; ssplayer_id comes before the name, and position comes last.
 */
#include "Database/MData/MDataEffect.h"

#include "Database/MData/MDataRowReader.h"

void MDataEffect::selectEffect(std::vector<MData::Effect>& out) {
    MDataRowReader::selectAll("m_effect", out, [](MDataRowReader& row, MData::Effect& r) {
        row >> r.id >> r.ssplayer_id >> r.name >> r.position;
    });
}
