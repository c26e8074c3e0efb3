/*
 * Loads m_item by column position; six integers come first and the image text closes the row.
 */
#include "Database/MData/MDataItem.h"

#include "Database/MData/MDataRowReader.h"

void MDataItem::selectItem(std::vector<MData::Item>& out) {
    MDataRowReader::selectAll("m_item", out, [](MDataRowReader& row, MData::Item& r) {
        row >> r.id >> r.number >> r.m_ability_id >> r.ability_value >> r.max_count >> r.m_quest_id >>
            r.image;
    });
}
