/*
 * Supplies the reader name for PartsMissionButton, whose reader is registered before its layout is
 * loaded.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsMissionButton.h"

class PartsMissionButtonReader : public CustomClassReader<PartsMissionButtonReader, PartsMissionButton> {
public:
    static constexpr const char* kReaderName = "PartsMissionButtonReader";
};
