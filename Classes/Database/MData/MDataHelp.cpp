/*
 * Loads m_help by column position; three texts follow the id, so their order must match the table.
 */
#include "Database/MData/MDataHelp.h"

#include "Database/MData/MDataRowReader.h"

void MDataHelp::selectHelp(std::vector<MData::Help>& out) {
    MDataRowReader::selectAll("m_help", out, [](MDataRowReader& row, MData::Help& r) {
        row >> r.id >> r.title >> r.body >> r.layout_file;
    });
}
