/*
 * Binds PartsQuestCell to the shared reader template under a fixed reader name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneQuest/PartsQuestCell.h"

class PartsQuestCellReader : public CustomClassReader<PartsQuestCellReader, PartsQuestCell> {
public:
    static constexpr const char* kReaderName = "PartsQuestCellReader";
};
