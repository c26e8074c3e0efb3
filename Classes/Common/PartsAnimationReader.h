/*
 * Gives the layout loader a named reader that builds PartsAnimation nodes.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Common/PartsAnimation.h"

class PartsAnimationReader : public CustomClassReader<PartsAnimationReader, PartsAnimation> {
public:
    static constexpr const char* kReaderName = "PartsAnimationReader";
};
