#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_item: collectible items, each granting an ability.
struct Item {
    int id = 0;
    int number = 0;
    int m_ability_id = 0;
    int ability_value = 0;
    int max_count = 0;
    int m_quest_id = 0;
    std::string image;
};

}  // namespace MData

class MDataItem {
public:
    // Appends every row of m_item, in table order.
    static void selectItem(std::vector<MData::Item>& out);
};
