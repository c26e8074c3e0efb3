/*
 * Names the reader for PartsSortButton, registered by pages that contain the button.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsSortButton.h"

class PartsSortButtonReader : public CustomClassReader<PartsSortButtonReader, PartsSortButton> {
public:
    static constexpr const char* kReaderName = "PartsSortButtonReader";
};
