/*
 * Supplies CustomClassReader with PartsArenaStartCharacter and the reader name that
 * PartsArenaStartCharacter::createFromLayout() registers.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/PartsArenaStartCharacter.h"

class PartsArenaStartCharacterReader : public CustomClassReader<PartsArenaStartCharacterReader, PartsArenaStartCharacter> {
public:
    static constexpr const char* kReaderName = "PartsArenaStartCharacterReader";
};
