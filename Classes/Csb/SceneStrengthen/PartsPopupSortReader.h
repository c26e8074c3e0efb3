/*
 * Ties the sort popup class to its reader name, so layouts can create it.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneStrengthen/PartsPopupSort.h"

class PartsPopupSortReader : public CustomClassReader<PartsPopupSortReader, PartsPopupSort> {
public:
    static constexpr const char* kReaderName = "PartsPopupSortReader";
};
