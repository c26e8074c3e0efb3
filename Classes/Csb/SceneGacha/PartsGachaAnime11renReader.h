#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneGacha/PartsGachaAnime11ren.h"

/* Binds the eleven-draw machine to the shared reader template, adding only its reader name. */
class PartsGachaAnime11renReader : public CustomClassReader<PartsGachaAnime11renReader, PartsGachaAnime11ren> {
public:
    static constexpr const char* kReaderName = "PartsGachaAnime11renReader";
};
