#pragma once

#include <vector>

#include "Database/MData/MDataAudio.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_audio: the music files of the quests.
class MDataTableAudioManager : public MDataSingleton<MDataTableAudioManager> {
public:
    // The file name, or nullptr after an assertion report.
    const char* getAudioFilename(int id) const;
    const std::vector<MData::Audio>& getAudioList() const { return audios_; }

private:
    friend class MDataSingleton<MDataTableAudioManager>;
    MDataTableAudioManager() = default;
    void initVectors();

    std::vector<MData::Audio> audios_;
};
