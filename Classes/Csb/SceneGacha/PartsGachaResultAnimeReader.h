#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneGacha/PartsGachaResultAnime.h"

/* Binds the character reveal to the shared reader template, adding only its reader name. */
class PartsGachaResultAnimeReader : public CustomClassReader<PartsGachaResultAnimeReader, PartsGachaResultAnime> {
public:
    static constexpr const char* kReaderName = "PartsGachaResultAnimeReader";
};
