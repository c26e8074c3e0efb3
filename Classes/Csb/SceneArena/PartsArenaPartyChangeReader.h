/*
 * Gives CustomClassReader the node class PartsArenaPartyChange and the name its reader goes by.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/PartsArenaPartyChange.h"

class PartsArenaPartyChangeReader : public CustomClassReader<PartsArenaPartyChangeReader, PartsArenaPartyChange> {
public:
    static constexpr const char* kReaderName = "PartsArenaPartyChangeReader";
};
