/*
 * Lets the layout loader build PartsCharacterCell nodes, with the registration inherited from
 * CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsCharacterCell.h"

class PartsCharacterCellReader : public CustomClassReader<PartsCharacterCellReader, PartsCharacterCell> {
public:
    static constexpr const char* kReaderName = "PartsCharacterCellReader";
};
