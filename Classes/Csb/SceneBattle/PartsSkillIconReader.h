/*
 * Supplies the reader name for PartsSkillIcon; createNode registers this reader before loading.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsSkillIcon.h"

class PartsSkillIconReader : public CustomClassReader<PartsSkillIconReader, PartsSkillIcon> {
public:
    static constexpr const char* kReaderName = "PartsSkillIconReader";
};
