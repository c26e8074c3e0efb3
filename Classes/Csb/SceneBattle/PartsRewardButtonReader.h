/*
 * Supplies the reader name for PartsRewardButton; createNode registers this reader before loading
 * the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsRewardButton.h"

class PartsRewardButtonReader : public CustomClassReader<PartsRewardButtonReader, PartsRewardButton> {
public:
    static constexpr const char* kReaderName = "PartsRewardButtonReader";
};
