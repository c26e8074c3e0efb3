/*
 * Loads m_quest_character_set by column position; spare has to be read too, or capture_rate and
 * is_boss would take the wrong columns.
 */
#include "Database/MData/MDataQuestCharacterSet.h"

#include "Database/MData/MDataRowReader.h"

void MDataQuestCharacterSet::selectQuestCharacterSet(std::vector<MData::QuestCharacterSet>& out) {
    MDataRowReader::selectAll(
        "m_quest_character_set", out, [](MDataRowReader& row, MData::QuestCharacterSet& r) {
            row >> r.id >> r.m_quest_id >> r.m_character_id >> r.spare >> r.capture_rate >> r.is_boss;
        });
}
