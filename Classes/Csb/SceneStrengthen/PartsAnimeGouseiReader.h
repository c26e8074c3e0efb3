/*
 * Lets the layout loader build PartsAnimeGousei nodes, with the registration inherited from
 * CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsAnimeGousei.h"

class PartsAnimeGouseiReader : public CustomClassReader<PartsAnimeGouseiReader, PartsAnimeGousei> {
public:
    static constexpr const char* kReaderName = "PartsAnimeGouseiReader";
};
