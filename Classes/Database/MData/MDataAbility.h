#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_ability: abilities granted by characters and by items.
struct Ability {
    int id = 0;
    std::string description;
    std::string log_text;
    int scope = 0;
    int effect_type = 0;
    int character_type = 0;
    int element = 0;
};

}  // namespace MData

class MDataAbility {
public:
    // Appends every row of m_ability, in table order.
    static void selectAbility(std::vector<MData::Ability>& out);
};
