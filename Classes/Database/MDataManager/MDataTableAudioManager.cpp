/*
 * Loads the audio rows and turns an id into its file name.
 */
#include "Database/MDataManager/MDataTableAudioManager.h"

#include "Common/GameAssert.h"
#include "Database/MDataManager/MDataLookup.h"

void MDataTableAudioManager::initVectors() {
    audios_.clear();
    MDataAudio::selectAudio(audios_);
}

const char* MDataTableAudioManager::getAudioFilename(int id) const {
    const MData::Audio* audio = MDataLookup::findById(audios_, id);
    if (!audio) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    // Points into audios_, so it must not be used after deleteInstance().
    return audio->file_name.c_str();
}
