/*
 * Binds SceneDebugMenu to the shared reader template, adding only the reader's name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneDebug/SceneDebugMenu.h"

class SceneDebugMenuReader : public CustomClassReader<SceneDebugMenuReader, SceneDebugMenu> {
public:
    static constexpr const char* kReaderName = "SceneDebugMenuReader";
};
