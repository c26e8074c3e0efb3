/*
 * Binds SceneArena to the shared reader template under its own reader name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/SceneArena.h"

class SceneArenaReader : public CustomClassReader<SceneArenaReader, SceneArena> {
public:
    static constexpr const char* kReaderName = "SceneArenaReader";
};
