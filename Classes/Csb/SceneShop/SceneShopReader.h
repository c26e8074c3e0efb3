/*
 * Binds SceneShop to the shared reader template under a fixed reader name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneShop/SceneShop.h"

class SceneShopReader : public CustomClassReader<SceneShopReader, SceneShop> {
public:
    static constexpr const char* kReaderName = "SceneShopReader";
};
