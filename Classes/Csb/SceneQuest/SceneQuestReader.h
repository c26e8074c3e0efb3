/*
 * Binds SceneQuest to the shared reader template under a fixed reader name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneQuest/SceneQuest.h"

class SceneQuestReader : public CustomClassReader<SceneQuestReader, SceneQuest> {
public:
    static constexpr const char* kReaderName = "SceneQuestReader";
};
