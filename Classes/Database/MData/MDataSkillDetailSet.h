#pragma once

#include <vector>

namespace MData {

// One row of m_skill_detail_set: which details a skill applies, to whom.
struct SkillDetailSet {
    int id = 0;
    int m_skill_id = 0;
    int m_skill_detail_id = 0;
    int rate = 0;
    int m_effect_id = 0;
    int target = 0;
    int timing = 0;
};

}  // namespace MData

class MDataSkillDetailSet {
public:
    // Appends every row of m_skill_detail_set, in table order.
    static void selectSkillDetailSet(std::vector<MData::SkillDetailSet>& out);
};
