/*
 * Gives the layout loader a named reader that builds PartsAnimationButton nodes.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Common/PartsAnimationButton.h"

class PartsAnimationButtonReader
    : public CustomClassReader<PartsAnimationButtonReader, PartsAnimationButton> {
public:
    static constexpr const char* kReaderName = "PartsAnimationButtonReader";
};
