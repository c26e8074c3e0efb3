/*
 * Binds SceneArenaRanking to the shared reader template, passing itself as the template's first
 * argument.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/SceneArenaRanking.h"

class SceneArenaRankingReader : public CustomClassReader<SceneArenaRankingReader, SceneArenaRanking> {
public:
    static constexpr const char* kReaderName = "SceneArenaRankingReader";
};
