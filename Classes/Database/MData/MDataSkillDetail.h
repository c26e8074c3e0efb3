#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_skill_detail: one effect of a skill.
struct SkillDetail {
    int id = 0;
    std::string name;
    std::string log_text;
    int type = 0;
    int value = 0;
    int value2 = 0;
    int duration = 0;
};

}  // namespace MData

class MDataSkillDetail {
public:
    // Appends every row of m_skill_detail, in table order.
    static void selectSkillDetail(std::vector<MData::SkillDetail>& out);
};
