/*
 * Supplies the reader template with the menu class and a reader name, adding no behaviour of its
 * own.
 */
#pragma once

#include "Common/CustomClassReader.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"

class PartsBattleMenuReader : public CustomClassReader<PartsBattleMenuReader, PartsBattleMenu> {
public:
    static constexpr const char* kReaderName = "PartsBattleMenuReader";
};
