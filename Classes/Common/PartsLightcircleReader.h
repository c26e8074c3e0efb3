/*
 * Supplies CustomClassReader with the PartsLightcircle type and the reader's own name string.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Common/PartsLightcircle.h"

class PartsLightcircleReader : public CustomClassReader<PartsLightcircleReader, PartsLightcircle> {
public:
    static constexpr const char* kReaderName = "PartsLightcircleReader";
};
