/*
 * Gives PartsCollectionCell its named reader, with all behaviour inherited from the
 * CustomClassReader template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsCollectionCell.h"

class PartsCollectionCellReader : public CustomClassReader<PartsCollectionCellReader, PartsCollectionCell> {
public:
    static constexpr const char* kReaderName = "PartsCollectionCellReader";
};
