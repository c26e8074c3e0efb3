/*
 * Supplies the reader name for PartsStageButton; createNode registers this reader before loading
 * the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsStageButton.h"

class PartsStageButtonReader : public CustomClassReader<PartsStageButtonReader, PartsStageButton> {
public:
    static constexpr const char* kReaderName = "PartsStageButtonReader";
};
