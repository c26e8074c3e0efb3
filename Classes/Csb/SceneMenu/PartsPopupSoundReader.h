/*
 * Declares the layout reader for PartsPopupSound, adding only a name to the CustomClassReader
 * template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneMenu/PartsPopupSound.h"

class PartsPopupSoundReader : public CustomClassReader<PartsPopupSoundReader, PartsPopupSound> {
public:
    static constexpr const char* kReaderName = "PartsPopupSoundReader";
};
