/*
 * Binds the node class PartsArenaStart to its reader name for the layout loader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/PartsArenaStart.h"

class PartsArenaStartReader : public CustomClassReader<PartsArenaStartReader, PartsArenaStart> {
public:
    static constexpr const char* kReaderName = "PartsArenaStartReader";
};
