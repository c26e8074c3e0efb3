/*
 * Ties PartsArenaName to the CustomClassReader template and gives the reader its name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/PartsArenaName.h"

class PartsArenaNameReader : public CustomClassReader<PartsArenaNameReader, PartsArenaName> {
public:
    static constexpr const char* kReaderName = "PartsArenaNameReader";
};
