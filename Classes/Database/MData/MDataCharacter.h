#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_character: every character and enemy kind.
struct Character {
    int id = 0;
    int number = 0;
    int element = 0;
    std::string name;
    std::string text;
    int ssplayer_id = 0;
    int change_parts_id = 0;
    int hp = 0;
    int attack = 0;
    int defense = 0;
    float speed = 0.0f;
    int rarity = 0;
};

}  // namespace MData

class MDataCharacter {
public:
    // Appends every row of m_character, in table order.
    static void selectCharacter(std::vector<MData::Character>& out);
};
