/*
 * Binds PartsBuffIcon to the shared CustomClassReader template under its own reader name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsBuffIcon.h"

class PartsBuffIconReader : public CustomClassReader<PartsBuffIconReader, PartsBuffIcon> {
public:
    static constexpr const char* kReaderName = "PartsBuffIconReader";
};
