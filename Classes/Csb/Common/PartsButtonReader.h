/*
 * Ties PartsButton and its reader name to the shared reader template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsButton.h"

class PartsButtonReader : public CustomClassReader<PartsButtonReader, PartsButton> {
public:
    static constexpr const char* kReaderName = "PartsButtonReader";
};
