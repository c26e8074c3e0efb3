/*
 * Loads m_skill_detail by column position; type, value, value2 and duration follow the two texts
 * in that order.
 */
#include "Database/MData/MDataSkillDetail.h"

#include "Database/MData/MDataRowReader.h"

void MDataSkillDetail::selectSkillDetail(std::vector<MData::SkillDetail>& out) {
    MDataRowReader::selectAll("m_skill_detail", out, [](MDataRowReader& row, MData::SkillDetail& r) {
        row >> r.id >> r.name >> r.log_text >> r.type >> r.value >> r.value2 >> r.duration;
    });
}
