/*
 * Binds SceneArenaStart to the shared reader template, passing itself as the template's first
 * argument.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/SceneArenaStart.h"

class SceneArenaStartReader : public CustomClassReader<SceneArenaStartReader, SceneArenaStart> {
public:
    static constexpr const char* kReaderName = "SceneArenaStartReader";
};
