/*
 * Ties SceneTitle to a named reader by passing both to CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneTitle/SceneTitle.h"

class SceneTitleReader : public CustomClassReader<SceneTitleReader, SceneTitle> {
public:
    static constexpr const char* kReaderName = "SceneTitleReader";
};
