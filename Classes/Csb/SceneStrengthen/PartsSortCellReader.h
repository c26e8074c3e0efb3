/*
 * Names the reader for PartsSortCell, registered in its createFromLayout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsSortCell.h"

class PartsSortCellReader : public CustomClassReader<PartsSortCellReader, PartsSortCell> {
public:
    static constexpr const char* kReaderName = "PartsSortCellReader";
};
