/*
 * Binds PartsLargeTable to the CustomClassReader template; layouts that embed the frame need it
 * registered first.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsLargeTable.h"

class PartsLargeTableReader : public CustomClassReader<PartsLargeTableReader, PartsLargeTable> {
public:
    static constexpr const char* kReaderName = "PartsLargeTableReader";
};
