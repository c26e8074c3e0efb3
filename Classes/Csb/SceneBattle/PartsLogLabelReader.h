/*
 * Binds PartsLogLabel to the CustomClassReader template; PartsLogLabel::createNode registers it
 * before a layout load.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsLogLabel.h"

class PartsLogLabelReader : public CustomClassReader<PartsLogLabelReader, PartsLogLabel> {
public:
    static constexpr const char* kReaderName = "PartsLogLabelReader";
};
