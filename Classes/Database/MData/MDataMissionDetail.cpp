/*
 * Loads m_mission_detail by column position; all five fields are integers, so only their order
 * tells target from reward.
 */
#include "Database/MData/MDataMissionDetail.h"

#include "Database/MData/MDataRowReader.h"

void MDataMissionDetail::selectMissionDetail(std::vector<MData::MissionDetail>& out) {
    MDataRowReader::selectAll("m_mission_detail", out, [](MDataRowReader& row, MData::MissionDetail& r) {
        row >> r.id >> r.m_mission_id >> r.target_count >> r.reward_diamond >> r.category;
    });
}
