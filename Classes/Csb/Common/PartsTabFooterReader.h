/*
 * Ties PartsTabFooter to the CustomClassReader template and gives the reader its name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsTabFooter.h"

class PartsTabFooterReader : public CustomClassReader<PartsTabFooterReader, PartsTabFooter> {
public:
    static constexpr const char* kReaderName = "PartsTabFooterReader";
};
