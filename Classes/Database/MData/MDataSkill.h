#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_skill: skills.
struct Skill {
    int id = 0;
    std::string name;
    std::string description;
    int element = 0;
    int spare = 0;
    int attribute = 0;
    int category = 0;
    int spare2 = 0;
    int use_count = 0;
    int announce = 0;
    int hit_rate = 0;
};

}  // namespace MData

class MDataSkill {
public:
    // Appends every row of m_skill, in table order.
    static void selectSkill(std::vector<MData::Skill>& out);
};
