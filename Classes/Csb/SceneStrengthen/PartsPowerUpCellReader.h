/*
 * Ties the level-up page's cell class to its reader name, so layouts can create it.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsPowerUpCell.h"

class PartsPowerUpCellReader : public CustomClassReader<PartsPowerUpCellReader, PartsPowerUpCell> {
public:
    static constexpr const char* kReaderName = "PartsPowerUpCellReader";
};
