/*
 * Loads m_file through the shared row reader, the id first and then the file name.
 */
#include "Database/MData/MDataFile.h"

#include "Database/MData/MDataRowReader.h"

void MDataFile::selectFile(std::vector<MData::File>& out) {
    MDataRowReader::selectAll("m_file", out,
                              [](MDataRowReader& row, MData::File& r) { row >> r.id >> r.file_name; });
}
