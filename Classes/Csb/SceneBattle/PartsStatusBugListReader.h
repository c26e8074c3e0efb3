/*
 * Ties PartsStatusBugList to the reader name under which the layout loader finds its reader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsStatusBugList.h"

class PartsStatusBugListReader : public CustomClassReader<PartsStatusBugListReader, PartsStatusBugList> {
public:
    static constexpr const char* kReaderName = "PartsStatusBugListReader";
};
