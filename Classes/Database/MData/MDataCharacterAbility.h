#pragma once

#include <vector>

namespace MData {

// One row of m_character_ability: abilities a character gains by level.
struct CharacterAbility {
    int id = 0;
    int m_character_id = 0;
    int m_ability_id = 0;
    int value = 0;
    int level = 0;
    int leader_only = 0;
};

}  // namespace MData

class MDataCharacterAbility {
public:
    // Appends every row of m_character_ability, in table order.
    static void selectCharacterAbility(std::vector<MData::CharacterAbility>& out);
};
