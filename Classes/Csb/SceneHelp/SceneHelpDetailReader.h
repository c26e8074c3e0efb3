/*
 * Ties SceneHelpDetail to the reader name that CustomClassReader works with.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneHelp/SceneHelpDetail.h"

class SceneHelpDetailReader : public CustomClassReader<SceneHelpDetailReader, SceneHelpDetail> {
public:
    static constexpr const char* kReaderName = "SceneHelpDetailReader";
};
