/*
 * Binds PartsCoinAnimation to the CustomClassReader template; PartsCoinAnimation::createNode
 * registers it before loading the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsCoinAnimation.h"

class PartsCoinAnimationReader : public CustomClassReader<PartsCoinAnimationReader, PartsCoinAnimation> {
public:
    static constexpr const char* kReaderName = "PartsCoinAnimationReader";
};
