/*
 * Binds a reader name to SceneDebugEffect; its registering function comes from the
 * CustomClassReader base.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneDebug/SceneDebugEffect.h"

class SceneDebugEffectReader : public CustomClassReader<SceneDebugEffectReader, SceneDebugEffect> {
public:
    static constexpr const char* kReaderName = "SceneDebugEffectReader";
};
