/*
 * Reads, inserts and updates the rows of i_quest, with one statement per call and no copy kept.
 */
#include "Database/IDataTable/Quest/IDataQuest.h"

#include "Database/IDataTable/IDataRowReader.h"
#include "Database/IDataTable/IDataStatement.h"

void IDataQuest::selectQuest(std::vector<IData::Quest>& out) {
    IDataRowReader::forEachRow("SELECT * FROM i_quest", [&out](IDataRowReader& row) {
        IData::Quest q;
        // By position: quest id, floor count and status must stay the first three columns in this
        // order.
        row >> q.m_quest_id >> q.floor_clear_count >> q.clear_status;
        out.push_back(q);
    });
}

bool IDataQuest::insertQuest(const IData::Quest& q) {
    return IDataStatement::execute("INSERT INTO i_quest (m_quest_id,floor_clear_count,clear_status) VALUES (%d,%d,%d)",
                                   q.m_quest_id, q.floor_clear_count, q.clear_status);
}

// Overwrites both progress columns; a quest without a row is not created by this.
bool IDataQuest::updateQuest(const IData::Quest& q) {
    return IDataStatement::execute("UPDATE i_quest SET floor_clear_count = %d ,clear_status = %d WHERE m_quest_id = %d",
                                   q.floor_clear_count, q.clear_status, q.m_quest_id);
}
