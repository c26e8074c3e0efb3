/*
 * Reads the counters of i_record, adds to them and creates new ones, holding no rows itself.
 */
#include "Database/IDataTable/Record/IDataTableRecord.h"

#include "Database/IDataTable/IDataRowReader.h"
#include "Database/IDataTable/IDataStatement.h"

void IDataTableRecord::selectRecord(std::vector<IData::Record>& out) {
    IDataRowReader::forEachRow("SELECT * FROM i_record", [&out](IDataRowReader& row) {
        IData::Record r;
        row >> r.i_record_id >> r.m_mission_id >> r.count;
        out.push_back(r);
    });
}

// The database does the addition, so the old count needn't be read first; type is compared with
// m_mission_id, not with the row id.
bool IDataTableRecord::updateRecord(int amount, int type) {
    // Counted at every hit and defeat.
    static const std::string kSql = "UPDATE i_record SET count = count + ?1 WHERE m_mission_id = ?2";
    // Bound in list order: amount is ?1, type is ?2.
    return IDataStatement::executeWithInts(kSql, {amount, type});
}

bool IDataTableRecord::insertRecord(int type, int count, int* newId) {
    return IDataStatement::insert(newId, "INSERT INTO i_record (m_mission_id, count) VALUES (%d, %d)", type, count);
}
