/*
 * Loads m_ssplayer by column position; the file name comes before width and height, both integers.
 */
#include "Database/MData/MDataSsplayer.h"

#include "Database/MData/MDataRowReader.h"

void MDataSsplayer::selectSsplayer(std::vector<MData::Ssplayer>& out) {
    MDataRowReader::selectAll("m_ssplayer", out, [](MDataRowReader& row, MData::Ssplayer& r) {
        row >> r.id >> r.file_name >> r.width >> r.height;
    });
}
