/*
 * Names the reader through which the layout loader builds SceneGacha.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneGacha/SceneGacha.h"

class SceneGachaReader : public CustomClassReader<SceneGachaReader, SceneGacha> {
public:
    static constexpr const char* kReaderName = "SceneGachaReader";
};
