/*
 * Ties SceneCharacterDetail to its layout reader by passing both types to the CustomClassReader
 * base.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/SceneCharacterDetail.h"

class SceneCharacterDetailReader : public CustomClassReader<SceneCharacterDetailReader, SceneCharacterDetail> {
public:
    static constexpr const char* kReaderName = "SceneCharacterDetailReader";
};
