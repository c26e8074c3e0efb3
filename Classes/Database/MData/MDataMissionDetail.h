#pragma once

#include <vector>

namespace MData {

// One row of m_mission_detail: the steps of a mission.
struct MissionDetail {
    int id = 0;
    int m_mission_id = 0;
    int target_count = 0;
    int reward_diamond = 0;
    int category = 0;
};

}  // namespace MData

class MDataMissionDetail {
public:
    // Appends every row of m_mission_detail, in table order.
    static void selectMissionDetail(std::vector<MData::MissionDetail>& out);
};
