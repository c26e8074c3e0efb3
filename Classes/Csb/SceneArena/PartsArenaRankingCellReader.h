/*
 * Lets the layout loader make PartsArenaRankingCell nodes under the reader name given here.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/PartsArenaRankingCell.h"

class PartsArenaRankingCellReader : public CustomClassReader<PartsArenaRankingCellReader, PartsArenaRankingCell> {
public:
    static constexpr const char* kReaderName = "PartsArenaRankingCellReader";
};
