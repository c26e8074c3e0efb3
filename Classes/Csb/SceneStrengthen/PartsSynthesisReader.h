/*
 * Names the reader for PartsSynthesis, matching the class to its layout type.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsSynthesis.h"

class PartsSynthesisReader : public CustomClassReader<PartsSynthesisReader, PartsSynthesis> {
public:
    static constexpr const char* kReaderName = "PartsSynthesisReader";
};
