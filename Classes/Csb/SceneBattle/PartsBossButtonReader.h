/*
 * Gives the layout loader a named reader through which it builds PartsBossButton nodes.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsBossButton.h"

class PartsBossButtonReader : public CustomClassReader<PartsBossButtonReader, PartsBossButton> {
public:
    static constexpr const char* kReaderName = "PartsBossButtonReader";
};
