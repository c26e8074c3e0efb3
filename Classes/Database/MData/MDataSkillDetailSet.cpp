/*
 * Loads m_skill_detail_set by column position; rate stands between the detail id and the effect
 * id, and all seven fields are integers.
 */
#include "Database/MData/MDataSkillDetailSet.h"

#include "Database/MData/MDataRowReader.h"

void MDataSkillDetailSet::selectSkillDetailSet(std::vector<MData::SkillDetailSet>& out) {
    MDataRowReader::selectAll("m_skill_detail_set", out, [](MDataRowReader& row, MData::SkillDetailSet& r) {
        row >> r.id >> r.m_skill_id >> r.m_skill_detail_id >> r.rate >> r.m_effect_id >> r.target >> r.timing;
    });
}
