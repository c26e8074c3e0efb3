/*
 * Declares the stateless load and insert of i_mission, used by IDataTableMissionManager.
 */
#pragma once

#include <vector>

#include "Database/IDataTable/Mission/Mission.h"

// The statements of i_mission.
class IDataTableMission {
public:
    static void selectMission(std::vector<IData::Mission>& out);
    static bool insertMission(int detailId);
};
