/*
 * Names the reader with which the layout loader builds PartsHelpDetail.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneHelp/PartsHelpDetail.h"

class PartsHelpDetailReader : public CustomClassReader<PartsHelpDetailReader, PartsHelpDetail> {
public:
    static constexpr const char* kReaderName = "PartsHelpDetailReader";
};
