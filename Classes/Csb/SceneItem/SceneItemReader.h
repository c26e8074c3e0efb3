/*
 * Ties SceneItem to the reader name that CustomClassReader works with.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneItem/SceneItem.h"

class SceneItemReader : public CustomClassReader<SceneItemReader, SceneItem> {
public:
    static constexpr const char* kReaderName = "SceneItemReader";
};
