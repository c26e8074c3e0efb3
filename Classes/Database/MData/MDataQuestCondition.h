#pragma once

#include <vector>

namespace MData {

// One row of m_quest_condition: conditions that unlock a quest.
struct QuestCondition {
    int id = 0;
    int m_quest_id = 0;
    int condition_type = 0;
    int value = 0;
};

}  // namespace MData

class MDataQuestCondition {
public:
    // Appends every row of m_quest_condition, in table order.
    static void selectQuestCondition(std::vector<MData::QuestCondition>& out);
};
