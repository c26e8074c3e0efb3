/*
 * Binds PartsDamage to the CustomClassReader template; PartsDamage::createNode registers it before
 * a layout load.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsDamage.h"

class PartsDamageReader : public CustomClassReader<PartsDamageReader, PartsDamage> {
public:
    static constexpr const char* kReaderName = "PartsDamageReader";
};
