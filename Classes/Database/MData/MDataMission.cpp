/*
 * Loads m_mission through the shared row reader, reading the id and then the name.
 */
#include "Database/MData/MDataMission.h"

#include "Database/MData/MDataRowReader.h"

void MDataMission::selectMission(std::vector<MData::Mission>& out) {
    MDataRowReader::selectAll("m_mission", out,
                              [](MDataRowReader& row, MData::Mission& r) { row >> r.id >> r.name; });
}
