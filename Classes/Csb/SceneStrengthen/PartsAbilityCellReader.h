/*
 * Lets the layout loader build PartsAbilityCell nodes, with the registration inherited from
 * CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsAbilityCell.h"

class PartsAbilityCellReader : public CustomClassReader<PartsAbilityCellReader, PartsAbilityCell> {
public:
    static constexpr const char* kReaderName = "PartsAbilityCellReader";
};
