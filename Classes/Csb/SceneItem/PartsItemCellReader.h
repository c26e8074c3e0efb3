/*
 * Ties PartsItemCell to the reader name that CustomClassReader works with.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneItem/PartsItemCell.h"

class PartsItemCellReader : public CustomClassReader<PartsItemCellReader, PartsItemCell> {
public:
    static constexpr const char* kReaderName = "PartsItemCellReader";
};
