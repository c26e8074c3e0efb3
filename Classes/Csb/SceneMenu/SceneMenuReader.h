/*
 * Declares the layout reader for SceneMenu, adding only a name to the CustomClassReader template.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneMenu/SceneMenu.h"

class SceneMenuReader : public CustomClassReader<SceneMenuReader, SceneMenu> {
public:
    static constexpr const char* kReaderName = "SceneMenuReader";
};
