/*
 * Gives PartsSell its reader name and pairs the two for CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsSell.h"

class PartsSellReader : public CustomClassReader<PartsSellReader, PartsSell> {
public:
    static constexpr const char* kReaderName = "PartsSellReader";
};
