/*
 * Loads the rows of i_mission into a caller's vector and inserts single ones, without any state.
 */
#include "Database/IDataTable/Mission/IDataTableMission.h"

#include "Database/IDataTable/IDataRowReader.h"
#include "Database/IDataTable/IDataStatement.h"

void IDataTableMission::selectMission(std::vector<IData::Mission>& out) {
    IDataRowReader::forEachRow("SELECT * FROM i_mission", [&out](IDataRowReader& row) {
        IData::Mission m;
        // The step id must remain the first column, since it is read by position.
        row >> m.m_mission_detail_id;
        out.push_back(m);
    });
}

bool IDataTableMission::insertMission(int detailId) {
    return IDataStatement::execute("INSERT INTO i_mission (m_mission_detail_id) VALUES (%d)", detailId);
}
