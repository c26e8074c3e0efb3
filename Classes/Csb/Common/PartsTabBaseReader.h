/*
 * Ties PartsTabBase to the CustomClassReader template and gives the reader its name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsTabBase.h"

class PartsTabBaseReader : public CustomClassReader<PartsTabBaseReader, PartsTabBase> {
public:
    static constexpr const char* kReaderName = "PartsTabBaseReader";
};
