/*
 * Ties PartsPopupGachaRate to the reader name by which the layout loader can build it.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneGacha/PartsPopupGachaRate.h"

class PartsPopupGachaRateReader : public CustomClassReader<PartsPopupGachaRateReader, PartsPopupGachaRate> {
public:
    static constexpr const char* kReaderName = "PartsPopupGachaRateReader";
};
