/*
 * Loads the missions and their steps, then serves mission names, single steps and lists of steps
 * by category. The normal and arena lists both go through detailsOfCategory(), which copies the
 * matching rows in table order, so callers may change what they receive.
 */
#include "Database/MDataManager/MDataTableMissionManager.h"

#include "Common/GameAssert.h"
#include "Database/MDataManager/MDataLookup.h"

void MDataTableMissionManager::initVectors() {
    missions_.clear();
    details_.clear();
    MDataMission::selectMission(missions_);
    MDataMissionDetail::selectMissionDetail(details_);
}

// Returns a copy, so the text stays valid after deleteInstance().
std::string MDataTableMissionManager::getMissionName(int missionId) const {
    const MData::Mission* mission = MDataLookup::findById(missions_, missionId);
    if (!mission) {
        GAME_ASSERT_REPORT();
        return {};
    }
    return mission->name;
}

const MData::MissionDetail* MDataTableMissionManager::getMissionDetail(int id) const {
    return MDataLookup::findById(details_, id);
}

std::vector<MData::MissionDetail> MDataTableMissionManager::getVectorNormalMissionDetail() const {
    return detailsOfCategory(TYPE_NORMAL);
}

std::vector<MData::MissionDetail> MDataTableMissionManager::getVectorArenaMissionDetail() const {
    return detailsOfCategory(TYPE_ARENA);
}

// Empty whatever the table holds: details_ is not searched for category 2.
std::vector<MData::MissionDetail> MDataTableMissionManager::getVectorDailyMissionDetail() const {
    return {};
}

std::vector<MData::MissionDetail> MDataTableMissionManager::detailsOfCategory(int category) const {
    return MDataLookup::copyIf(details_,
                               [category](const auto& detail) { return detail.category == category; });
}
