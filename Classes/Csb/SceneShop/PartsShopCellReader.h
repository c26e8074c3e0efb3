/*
 * Binds PartsShopCell to the shared reader template under a fixed reader name.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneShop/PartsShopCell.h"

class PartsShopCellReader : public CustomClassReader<PartsShopCellReader, PartsShopCell> {
public:
    static constexpr const char* kReaderName = "PartsShopCellReader";
};
