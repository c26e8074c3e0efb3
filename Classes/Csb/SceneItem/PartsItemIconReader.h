/*
 * Ties PartsItemIcon to the reader name that CustomClassReader works with.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneItem/PartsItemIcon.h"

class PartsItemIconReader : public CustomClassReader<PartsItemIconReader, PartsItemIcon> {
public:
    static constexpr const char* kReaderName = "PartsItemIconReader";
};
