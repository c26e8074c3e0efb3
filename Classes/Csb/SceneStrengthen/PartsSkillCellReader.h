/*
 * Names the reader for PartsSkillCell, which createFromLayout registers before loading the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsSkillCell.h"

class PartsSkillCellReader : public CustomClassReader<PartsSkillCellReader, PartsSkillCell> {
public:
    static constexpr const char* kReaderName = "PartsSkillCellReader";
};
