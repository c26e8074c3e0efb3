/*
 * Declares the layout reader for PartsMenuCell, adding only a name to the CustomClassReader
 * template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneMenu/PartsMenuCell.h"

class PartsMenuCellReader : public CustomClassReader<PartsMenuCellReader, PartsMenuCell> {
public:
    static constexpr const char* kReaderName = "PartsMenuCellReader";
};
