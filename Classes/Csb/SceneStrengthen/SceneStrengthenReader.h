/*
 * Ties SceneStrengthen to the reader that its createFromLayout registers before loading the
 * layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/SceneStrengthen.h"

class SceneStrengthenReader : public CustomClassReader<SceneStrengthenReader, SceneStrengthen> {
public:
    static constexpr const char* kReaderName = "SceneStrengthenReader";
};
