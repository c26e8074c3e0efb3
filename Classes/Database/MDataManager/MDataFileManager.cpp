/*
 * Loads the file table when the manager is created and finds rows by id.
 */
#include "Database/MDataManager/MDataFileManager.h"

#include "Database/MDataManager/MDataLookup.h"

void MDataFileManager::initVectors() {
    files_.clear();
    MDataFile::selectFile(files_);
}

const MData::File* MDataFileManager::getFile(int id) const {
    return MDataLookup::findById(files_, id);
}
