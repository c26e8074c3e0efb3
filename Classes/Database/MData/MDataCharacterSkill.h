#pragma once

#include <vector>

namespace MData {

// One row of m_character_skill: skills a character learns by level.
struct CharacterSkill {
    int m_character_id = 0;
    int m_skill_id = 0;
    int level = 0;
};

}  // namespace MData

class MDataCharacterSkill {
public:
    // Appends every row of m_character_skill, in table order.
    static void selectCharacterSkill(std::vector<MData::CharacterSkill>& out);
};
