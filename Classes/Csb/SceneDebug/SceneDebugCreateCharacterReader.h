/*
 * Binds a reader name to SceneDebugCreateCharacter; registering comes from the CustomClassReader
 * base, as for other layout classes.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneDebug/SceneDebugCreateCharacter.h"

class SceneDebugCreateCharacterReader
    : public CustomClassReader<SceneDebugCreateCharacterReader, SceneDebugCreateCharacter> {
public:
    static constexpr const char* kReaderName = "SceneDebugCreateCharacterReader";
};
