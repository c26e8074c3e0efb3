/*
 * Ties PartsDiamond and its reader name to the shared reader template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsDiamond.h"

class PartsDiamondReader : public CustomClassReader<PartsDiamondReader, PartsDiamond> {
public:
    static constexpr const char* kReaderName = "PartsDiamondReader";
};
