/*
 * Binds PartsLoading to the CustomClassReader template; startLoading registers it before loading
 * the layout.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsLoading.h"

class PartsLoadingReader : public CustomClassReader<PartsLoadingReader, PartsLoading> {
public:
    static constexpr const char* kReaderName = "PartsLoadingReader";
};
