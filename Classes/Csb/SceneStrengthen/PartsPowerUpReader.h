/*
 * Ties the level-up page class to its reader name, so layouts can create it.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsPowerUp.h"

class PartsPowerUpReader : public CustomClassReader<PartsPowerUpReader, PartsPowerUp> {
public:
    static constexpr const char* kReaderName = "PartsPowerUpReader";
};
