/*
 * Connects SceneArenaMission to the layout reader mechanism through the CustomClassReader
 * template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/SceneArenaMission.h"

class SceneArenaMissionReader : public CustomClassReader<SceneArenaMissionReader, SceneArenaMission> {
public:
    static constexpr const char* kReaderName = "SceneArenaMissionReader";
};
