/*
 * Ties PartsTutorialCircle to the reader name used when its layout is loaded.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsTutorialCircle.h"

class PartsTutorialCircleReader : public CustomClassReader<PartsTutorialCircleReader, PartsTutorialCircle> {
public:
    static constexpr const char* kReaderName = "PartsTutorialCircleReader";
};
