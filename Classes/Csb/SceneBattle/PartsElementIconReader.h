/*
 * Binds PartsElementIcon to the CustomClassReader template; PartsElementIcon::createNode registers
 * it before loading the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsElementIcon.h"

class PartsElementIconReader : public CustomClassReader<PartsElementIconReader, PartsElementIcon> {
public:
    static constexpr const char* kReaderName = "PartsElementIconReader";
};
