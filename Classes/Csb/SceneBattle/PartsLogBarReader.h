/*
 * Binds PartsLogBar to the CustomClassReader template; PartsLogBar::createNode registers it before
 * loading the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsLogBar.h"

class PartsLogBarReader : public CustomClassReader<PartsLogBarReader, PartsLogBar> {
public:
    static constexpr const char* kReaderName = "PartsLogBarReader";
};
