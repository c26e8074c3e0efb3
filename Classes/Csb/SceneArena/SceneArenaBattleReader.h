/*
 * Lets layouts create SceneArenaBattle; CustomClassReader does the work and gets its name here.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/SceneArenaBattle.h"

class SceneArenaBattleReader : public CustomClassReader<SceneArenaBattleReader, SceneArenaBattle> {
public:
    static constexpr const char* kReaderName = "SceneArenaBattleReader";
};
