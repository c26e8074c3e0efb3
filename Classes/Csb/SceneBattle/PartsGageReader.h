/*
 * Binds PartsGage to the CustomClassReader template, one reader for whichever gauge layout is
 * loaded.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsGage.h"

class PartsGageReader : public CustomClassReader<PartsGageReader, PartsGage> {
public:
    static constexpr const char* kReaderName = "PartsGageReader";
};
