/*
 * Loads m_quest_condition by column position; the condition type is read before the value that
 * goes with it.
 */
#include "Database/MData/MDataQuestCondition.h"

#include "Database/MData/MDataRowReader.h"

void MDataQuestCondition::selectQuestCondition(std::vector<MData::QuestCondition>& out) {
    MDataRowReader::selectAll("m_quest_condition", out, [](MDataRowReader& row, MData::QuestCondition& r) {
        row >> r.id >> r.m_quest_id >> r.condition_type >> r.value;
    });
}
