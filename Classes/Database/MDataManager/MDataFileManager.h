#pragma once

#include <vector>

#include "Database/MData/MDataFile.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_file: background pictures of the quests and of the arena.
class MDataFileManager : public MDataSingleton<MDataFileManager> {
public:
    const MData::File* getFile(int id) const;
    const std::vector<MData::File>& getFileList() const { return files_; }

private:
    friend class MDataSingleton<MDataFileManager>;
    MDataFileManager() = default;
    void initVectors();

    std::vector<MData::File> files_;
};
