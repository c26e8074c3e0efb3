/*
 * Binds PartsPageDot to the CustomClassReader template; createFromLayout registers it before
 * loading.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsPageDot.h"

class PartsPageDotReader : public CustomClassReader<PartsPageDotReader, PartsPageDot> {
public:
    static constexpr const char* kReaderName = "PartsPageDotReader";
};
