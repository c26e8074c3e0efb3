#pragma once

#include <vector>

namespace MData {

// One row of m_quest_character_set: enemies that a quest can field.
struct QuestCharacterSet {
    int id = 0;
    int m_quest_id = 0;
    int m_character_id = 0;
    int spare = 0;
    int capture_rate = 0;
    int is_boss = 0;
};

}  // namespace MData

class MDataQuestCharacterSet {
public:
    // Appends every row of m_quest_character_set, in table order.
    static void selectQuestCharacterSet(std::vector<MData::QuestCharacterSet>& out);
};
