/*
 * Names the reader for PartsSysthesisResult, registered just before its layout is loaded.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsSysthesisResult.h"

class PartsSysthesisResultReader
    : public CustomClassReader<PartsSysthesisResultReader, PartsSysthesisResult> {
public:
    static constexpr const char* kReaderName = "PartsSysthesisResultReader";
};
