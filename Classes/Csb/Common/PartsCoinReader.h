/*
 * Ties PartsCoin and its reader name to the shared reader template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsCoin.h"

class PartsCoinReader : public CustomClassReader<PartsCoinReader, PartsCoin> {
public:
    static constexpr const char* kReaderName = "PartsCoinReader";
};
