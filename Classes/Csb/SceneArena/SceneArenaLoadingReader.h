/*
 * Makes SceneArenaLoading available to layouts, with CustomClassReader supplying the shared reader
 * code.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/SceneArenaLoading.h"

class SceneArenaLoadingReader : public CustomClassReader<SceneArenaLoadingReader, SceneArenaLoading> {
public:
    static constexpr const char* kReaderName = "SceneArenaLoadingReader";
};
