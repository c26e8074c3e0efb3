/*
 * Declares the layout reader for SceneMission, adding only a name to the CustomClassReader
 * template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneMission/SceneMission.h"

class SceneMissionReader : public CustomClassReader<SceneMissionReader, SceneMission> {
public:
    static constexpr const char* kReaderName = "SceneMissionReader";
};
