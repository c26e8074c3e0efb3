/*
 * Ties the party cell class to its reader name, so layouts can create the cell.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"

class PartsPartyCellReader : public CustomClassReader<PartsPartyCellReader, PartsPartyCell> {
public:
    static constexpr const char* kReaderName = "PartsPartyCellReader";
};
