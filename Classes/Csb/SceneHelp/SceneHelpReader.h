/*
 * Ties SceneHelp to the reader name that CustomClassReader works with.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneHelp/SceneHelp.h"

class SceneHelpReader : public CustomClassReader<SceneHelpReader, SceneHelp> {
public:
    static constexpr const char* kReaderName = "SceneHelpReader";
};
