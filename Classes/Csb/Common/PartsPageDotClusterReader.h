/*
 * Binds PartsPageDotCluster to the CustomClassReader template, for layouts that contain a row of
 * dots.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/Common/PartsPageDotCluster.h"

class PartsPageDotClusterReader : public CustomClassReader<PartsPageDotClusterReader, PartsPageDotCluster> {
public:
    static constexpr const char* kReaderName = "PartsPageDotClusterReader";
};
