/*
 * Declares the stateless statements on i_quest that IDataQuestManager calls to store its rows.
 */
#pragma once

#include <vector>

#include "Database/IDataTable/Quest/Quest.h"

// The statements of i_quest.
class IDataQuest {
public:
    static void selectQuest(std::vector<IData::Quest>& out);
    static bool insertQuest(const IData::Quest& quest);
    static bool updateQuest(const IData::Quest& quest);
};
