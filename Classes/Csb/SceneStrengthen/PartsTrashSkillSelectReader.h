/*
 * Ties PartsTrashSkillSelect to its layout reader by passing both types to the CustomClassReader
 * base.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"

class PartsTrashSkillSelectReader : public CustomClassReader<PartsTrashSkillSelectReader, PartsTrashSkillSelect> {
public:
    static constexpr const char* kReaderName = "PartsTrashSkillSelectReader";
};
