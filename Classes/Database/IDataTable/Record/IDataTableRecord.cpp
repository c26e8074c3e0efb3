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

bool IDataTableRecord::updateRecord(int amount, int type) {
    return IDataStatement::execute("UPDATE i_record SET count = count + %d WHERE m_mission_id = %d", amount, type);
}

bool IDataTableRecord::insertRecord(int type, int count, int* newId) {
    return IDataStatement::insert(newId, "INSERT INTO i_record (m_mission_id, count) VALUES (%d, %d)", type, count);
}
