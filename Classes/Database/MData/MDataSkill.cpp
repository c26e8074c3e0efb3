/*
 * Loads m_skill by column position; spare and spare2 are read in their places to keep the later
 * fields on their own columns.
 */
#include "Database/MData/MDataSkill.h"

#include "Database/MData/MDataRowReader.h"

void MDataSkill::selectSkill(std::vector<MData::Skill>& out) {
    MDataRowReader::selectAll("m_skill", out, [](MDataRowReader& row, MData::Skill& r) {
        row >> r.id >> r.name >> r.description >> r.element >> r.spare >> r.attribute >> r.category >>
            r.spare2 >> r.use_count >> r.announce >> r.hit_rate;
    });
}
