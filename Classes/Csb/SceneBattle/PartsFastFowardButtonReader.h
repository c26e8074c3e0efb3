/*
 * Binds PartsFastFowardButton to the CustomClassReader template; PartsFastFowardButton::createNode
 * registers it before loading the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsFastFowardButton.h"

class PartsFastFowardButtonReader : public CustomClassReader<PartsFastFowardButtonReader, PartsFastFowardButton> {
public:
    static constexpr const char* kReaderName = "PartsFastFowardButtonReader";
};
