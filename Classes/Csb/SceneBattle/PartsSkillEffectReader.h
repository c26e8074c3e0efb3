/*
 * Supplies the reader name under which the custom class reader handles PartsSkillEffect nodes.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsSkillEffect.h"

class PartsSkillEffectReader : public CustomClassReader<PartsSkillEffectReader, PartsSkillEffect> {
public:
    static constexpr const char* kReaderName = "PartsSkillEffectReader";
};
