/*
 * Ties SceneLearnAbility to a named reader by passing both types to CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/SceneLearnAbility.h"

class SceneLearnAbilityReader : public CustomClassReader<SceneLearnAbilityReader, SceneLearnAbility> {
public:
    static constexpr const char* kReaderName = "SceneLearnAbilityReader";
};
