/*
 * Loads the part swap rows through MDataRowReader, with a lambda that fills one record from each
 * row.
 */
#include "Database/MData/MDataSsplayerChangeParts.h"

#include "Database/MData/MDataRowReader.h"

void MDataSsplayerChangeParts::selectSsplayerChangeParts(std::vector<MData::SsplayerChangeParts>& out) {
    MDataRowReader::selectAll("m_ssplayer_change_parts", out,
                              [](MDataRowReader& row, MData::SsplayerChangeParts& r) {
                                  // id names a set, not a single row:
                                  // selectSSPlayerChangePartsList() gathers all rows that share
                                  // it.
                                  row >> r.id >> r.part_image >> r.replace_image;
                              });
}
