/*
 * Ties SceneBattle to its reader name; the behaviour comes from the CustomClassReader template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/SceneBattle.h"

class SceneBattleReader : public CustomClassReader<SceneBattleReader, SceneBattle> {
public:
    static constexpr const char* kReaderName = "SceneBattleReader";
};
