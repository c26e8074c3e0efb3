/*
 * Ties SceneCharacterChange to its layout reader by passing both types to the CustomClassReader
 * base.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/SceneCharacterChange.h"

class SceneCharacterChangeReader : public CustomClassReader<SceneCharacterChangeReader, SceneCharacterChange> {
public:
    static constexpr const char* kReaderName = "SceneCharacterChangeReader";
};
