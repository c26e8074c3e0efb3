#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Database/MData/MDataQuestCondition.h"

// Which quests the quest select lists, how much of each quest's drops is collected and what
// keeps a quest locked.
class QuestSelectRules {
public:
    // m_quest.kind
    static constexpr int kKindNormal = 0;
    static constexpr int kKindSpecial = 1;
    // m_quest_condition.condition_type
    static constexpr int kConditionItemKinds = 0;
    static constexpr int kConditionArenaPoints = 1;
    static constexpr int kConditionOwnsItem = 2;
    // i_quest.clear_status of a defeated boss.
    static constexpr int kStatusCleared = 2;

    // One row of the list.
    struct QuestData {
        int questId = 0;
        std::string name;
        int percent = 0;
        bool cleared = false;
        std::vector<MData::QuestCondition> conditions;
        bool locked = false;
        int backgroundNumber = 0;
    };

    // What the conditions look at.
    struct Holdings {
        int itemKinds = 0;    // rows of i_item, whatever their counts
        int arenaPoints = 0;  // the arena-point deed counter
        std::function<bool(int masterItemId)> ownsItem;
    };

    // Pure rules.
    // True as soon as one condition fails; unknown kinds are always met.
    static bool isLocked(const std::vector<MData::QuestCondition>& conditions, const Holdings& holdings);
    // Owned drops in percent, rounded down; 0 for a quest without drops.
    static int collectedPercent(int dropCount, int ownedDropCount);
    // Highest quest id first.
    static void sortRows(std::vector<QuestData>& rows);

    // Over the game's data: the normal tab (kind 0) lists the quests reached, the special tab
    // (kind 1) every special quest.
    static Holdings currentHoldings();
    static std::vector<QuestData> getDataList(int kind);
};
