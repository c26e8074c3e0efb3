/*
 * Binds the node class PartsArenaRanking to its reader name for the layout loader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/PartsArenaRanking.h"

class PartsArenaRankingReader : public CustomClassReader<PartsArenaRankingReader, PartsArenaRanking> {
public:
    static constexpr const char* kReaderName = "PartsArenaRankingReader";
};
