/*
 * Answers from a vector whether a mission step is stored; new steps go to the table first, so a
 * failed write leaves the vector unchanged.
 */
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"

#include "Database/IDataTable/Mission/IDataTableMission.h"

void IDataTableMissionManager::initVectors() {
    missions_.clear();
    IDataTableMission::selectMission(missions_);
}

bool IDataTableMissionManager::existMission(int detailId) const {
    for (const IData::Mission& m : missions_) {
        if (m.m_mission_detail_id == detailId) return true;
    }
    return false;
}

// Doesn't look for an earlier row; existMission answers that.
bool IDataTableMissionManager::insertMission(int detailId) {
    if (!IDataTableMission::insertMission(detailId)) return false;
    missions_.push_back(IData::Mission{detailId});
    return true;
}
