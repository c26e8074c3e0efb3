/*
 * Binds the eleven-result screen to the shared reader template, adding only its reader name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneGacha/PartsGacha11renResult.h"

class PartsGacha11renResultReader : public CustomClassReader<PartsGacha11renResultReader, PartsGacha11renResult> {
public:
    static constexpr const char* kReaderName = "PartsGacha11renResultReader";
};
