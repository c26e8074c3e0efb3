/*
 * Lets the layout loader build PartsGachaSlideBanner under the reader name given here, through
 * CustomClassReader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneGacha/PartsGachaSlideBanner.h"

class PartsGachaSlideBannerReader : public CustomClassReader<PartsGachaSlideBannerReader, PartsGachaSlideBanner> {
public:
    static constexpr const char* kReaderName = "PartsGachaSlideBannerReader";
};
