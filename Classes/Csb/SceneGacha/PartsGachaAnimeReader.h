#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneGacha/PartsGachaAnime.h"

/* Binds the single-draw machine to the shared reader template, adding only its reader name. */
class PartsGachaAnimeReader : public CustomClassReader<PartsGachaAnimeReader, PartsGachaAnime> {
public:
    static constexpr const char* kReaderName = "PartsGachaAnimeReader";
};
