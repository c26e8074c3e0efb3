/*
 * Binds PartsPopup to the CustomClassReader template; createPopup registers it before loading.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsPopup.h"

class PartsPopupReader : public CustomClassReader<PartsPopupReader, PartsPopup> {
public:
    static constexpr const char* kReaderName = "PartsPopupReader";
};
