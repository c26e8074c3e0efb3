/*
 * Loads m_audio through the shared row reader, taking the id first and the file name second.
 */
#include "Database/MData/MDataAudio.h"

#include "Database/MData/MDataRowReader.h"

void MDataAudio::selectAudio(std::vector<MData::Audio>& out) {
    MDataRowReader::selectAll("m_audio", out,
                              [](MDataRowReader& row, MData::Audio& r) { row >> r.id >> r.file_name; });
}
