/*
 * Gives PartsCharacterIcon its named reader, with all behaviour inherited from the
 * CustomClassReader template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"

class PartsCharacterIconReader : public CustomClassReader<PartsCharacterIconReader, PartsCharacterIcon> {
public:
    static constexpr const char* kReaderName = "PartsCharacterIconReader";
};
