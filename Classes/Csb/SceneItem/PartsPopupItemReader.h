/*
 * Ties PartsPopupItem to the reader name that CustomClassReader works with.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneItem/PartsPopupItem.h"

class PartsPopupItemReader : public CustomClassReader<PartsPopupItemReader, PartsPopupItem> {
public:
    static constexpr const char* kReaderName = "PartsPopupItemReader";
};
