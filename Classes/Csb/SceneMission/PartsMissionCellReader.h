/*
 * Declares the layout reader for PartsMissionCell, adding only a name to the CustomClassReader
 * template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneMission/PartsMissionCell.h"

class PartsMissionCellReader : public CustomClassReader<PartsMissionCellReader, PartsMissionCell> {
public:
    static constexpr const char* kReaderName = "PartsMissionCellReader";
};
