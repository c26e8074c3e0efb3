#pragma once

#include <string>
#include <vector>

#include "Database/MData/MDataMission.h"
#include "Database/MData/MDataMissionDetail.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_mission (one row per record type) and m_mission_detail (the steps of each mission).
class MDataTableMissionManager : public MDataSingleton<MDataTableMissionManager> {
public:
    // The record types counted in i_record; an m_mission id.
    enum MISSION_TYPE : int {
        MISSION_TYPE_ENEMY_DEFEAT = 1,
        MISSION_TYPE_COIN = 2,
        MISSION_TYPE_UNUSED = 3,
        MISSION_TYPE_ITEM = 4,
        MISSION_TYPE_LEVEL_UP = 5,
        MISSION_TYPE_TAP = 6,
        MISSION_TYPE_CAPTURE = 7,
        MISSION_TYPE_QUEST_CLEAR = 8,
        MISSION_TYPE_ARENA_BATTLE = 9,
        MISSION_TYPE_ARENA_POINT = 10,
    };
    // Which list of steps: m_mission_detail.category, except the daily list, which is always empty.
    enum TYPE { TYPE_NORMAL = 0, TYPE_ARENA = 1, TYPE_DAILY = 2 };

    // The empty text after an assertion report when the mission is missing.
    std::string getMissionName(int missionId) const;
    const MData::MissionDetail* getMissionDetail(int id) const;
    std::vector<MData::MissionDetail> getVectorNormalMissionDetail() const;
    std::vector<MData::MissionDetail> getVectorArenaMissionDetail() const;
    std::vector<MData::MissionDetail> getVectorDailyMissionDetail() const;

    const std::vector<MData::Mission>& getMissionList() const { return missions_; }
    const std::vector<MData::MissionDetail>& getMissionDetailList() const { return details_; }

private:
    friend class MDataSingleton<MDataTableMissionManager>;
    MDataTableMissionManager() = default;
    void initVectors();
    std::vector<MData::MissionDetail> detailsOfCategory(int category) const;

    std::vector<MData::Mission> missions_;
    std::vector<MData::MissionDetail> details_;
};
