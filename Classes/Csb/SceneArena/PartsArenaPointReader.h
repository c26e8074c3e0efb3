/*
 * Binds the node class PartsArenaPoint to its reader name for the layout loader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/PartsArenaPoint.h"

class PartsArenaPointReader : public CustomClassReader<PartsArenaPointReader, PartsArenaPoint> {
public:
    static constexpr const char* kReaderName = "PartsArenaPointReader";
};
