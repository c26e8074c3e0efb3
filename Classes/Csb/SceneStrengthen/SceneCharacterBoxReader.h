/*
 * Ties SceneCharacterBox to its layout reader by passing both types to CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/SceneCharacterBox.h"

class SceneCharacterBoxReader : public CustomClassReader<SceneCharacterBoxReader, SceneCharacterBox> {
public:
    static constexpr const char* kReaderName = "SceneCharacterBoxReader";
};
