/*
 * Loads m_server through the shared row reader; the url is read between id and type.
 */
#include "Database/MData/MDataServer.h"

#include "Database/MData/MDataRowReader.h"

void MDataServer::selectServer(std::vector<MData::Server>& out) {
    MDataRowReader::selectAll("m_server", out,
                              [](MDataRowReader& row, MData::Server& r) { row >> r.id >> r.url >> r.type; });
}
