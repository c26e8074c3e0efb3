/*
 * Ties the tabbed frame class to its reader name, so layouts of the pages can nest it.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"

class PartsPowerUpLargeTableReader : public CustomClassReader<PartsPowerUpLargeTableReader, PartsPowerUpLargeTable> {
public:
    static constexpr const char* kReaderName = "PartsPowerUpLargeTableReader";
};
