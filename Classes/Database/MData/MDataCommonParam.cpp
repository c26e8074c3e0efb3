/*
 * Loads m_common_param by column position; each value is read as a float, whatever the parameter
 * is.
 */
#include "Database/MData/MDataCommonParam.h"

#include "Database/MData/MDataRowReader.h"

void MDataCommonParam::selectCommonParam(std::vector<MData::CommonParam>& out) {
    MDataRowReader::selectAll("m_common_param", out,
                              [](MDataRowReader& row, MData::CommonParam& r) { row >> r.id >> r.value; });
}
