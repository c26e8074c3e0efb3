/*
 * Loads m_common_string by column position, pairing each id with its text; a NULL text becomes
 * empty.
 */
#include "Database/MData/MDataCommonString.h"

#include "Database/MData/MDataRowReader.h"

void MDataCommonString::selectCommonString(std::vector<MData::CommonString>& out) {
    MDataRowReader::selectAll("m_common_string", out,
                              [](MDataRowReader& row, MData::CommonString& r) { row >> r.id >> r.text; });
}
