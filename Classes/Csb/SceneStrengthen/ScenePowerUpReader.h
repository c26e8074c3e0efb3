/*
 * Ties ScenePowerUp to the reader that createFromLayout registers before loading its layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/ScenePowerUp.h"

class ScenePowerUpReader : public CustomClassReader<ScenePowerUpReader, ScenePowerUp> {
public:
    static constexpr const char* kReaderName = "ScenePowerUpReader";
};
