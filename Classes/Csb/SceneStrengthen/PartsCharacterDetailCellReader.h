/*
 * Lets the layout loader build PartsCharacterDetailCell nodes, with the registration inherited
 * from CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsCharacterDetailCell.h"

class PartsCharacterDetailCellReader : public CustomClassReader<PartsCharacterDetailCellReader, PartsCharacterDetailCell> {
public:
    static constexpr const char* kReaderName = "PartsCharacterDetailCellReader";
};
