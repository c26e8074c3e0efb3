/*
 * Supplies the reader name for PartsStatusBugIcon; createNode registers this reader before loading
 * the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsStatusBugIcon.h"

class PartsStatusBugIconReader : public CustomClassReader<PartsStatusBugIconReader, PartsStatusBugIcon> {
public:
    static constexpr const char* kReaderName = "PartsStatusBugIconReader";
};
