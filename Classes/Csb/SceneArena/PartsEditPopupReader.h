/*
 * Binds PartsEditPopup to its reader name for the layout loader.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneArena/PartsEditPopup.h"

class PartsEditPopupReader : public CustomClassReader<PartsEditPopupReader, PartsEditPopup> {
public:
    static constexpr const char* kReaderName = "PartsEditPopupReader";
};
