/*
 * Ties PartsTapHere to the reader name used when its layout is loaded.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsTapHere.h"

class PartsTapHereReader : public CustomClassReader<PartsTapHereReader, PartsTapHere> {
public:
    static constexpr const char* kReaderName = "PartsTapHereReader";
};
