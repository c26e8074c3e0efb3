/*
 * Supplies CustomClassReader with the PartsScreenFrame type and the reader's own name string.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Common/PartsScreenFrame.h"

class PartsScreenFrameReader : public CustomClassReader<PartsScreenFrameReader, PartsScreenFrame> {
public:
    static constexpr const char* kReaderName = "PartsScreenFrameReader";
};
