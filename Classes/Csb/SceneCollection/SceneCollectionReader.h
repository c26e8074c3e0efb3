/*
 * Pairs the SceneCollection popup with its reader name; all other behaviour comes from the
 * CustomClassReader template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneCollection/SceneCollection.h"

class SceneCollectionReader : public CustomClassReader<SceneCollectionReader, SceneCollection> {
public:
    static constexpr const char* kReaderName = "SceneCollectionReader";
};
