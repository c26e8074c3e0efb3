/*
 * Binds PartsFeverButton to the CustomClassReader template; PartsFeverButton::createNode registers
 * it before loading the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsFeverButton.h"

class PartsFeverButtonReader : public CustomClassReader<PartsFeverButtonReader, PartsFeverButton> {
public:
    static constexpr const char* kReaderName = "PartsFeverButtonReader";
};
