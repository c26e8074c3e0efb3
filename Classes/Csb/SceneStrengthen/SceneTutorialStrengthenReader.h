/*
 * Ties SceneTutorialStrengthen to its own reader, separate from the one for its base class
 * SceneStrengthen.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/SceneTutorialStrengthen.h"

class SceneTutorialStrengthenReader
    : public CustomClassReader<SceneTutorialStrengthenReader, SceneTutorialStrengthen> {
public:
    static constexpr const char* kReaderName = "SceneTutorialStrengthenReader";
};
