/*
 * Ties SceneTutorialBattle to its reader name; the behaviour comes from the CustomClassReader
 * template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/SceneTutorialBattle.h"

class SceneTutorialBattleReader : public CustomClassReader<SceneTutorialBattleReader, SceneTutorialBattle> {
public:
    static constexpr const char* kReaderName = "SceneTutorialBattleReader";
};
