/*
 * Builds the quest rows for one tab by joining master quests with the player's progress and
 * belongings. getDataList takes one Holdings, picks the quests for the tab, and has rowOf fill
 * each row, which in turn uses isLocked and collectedPercent. The rows are sorted last. Locked
 * quests stay in the list and only carry a flag.
 */
#include "Work/QuestSelectRules.h"

#include <algorithm>

#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"

namespace {

QuestSelectRules::QuestData rowOf(const MData::Quest& quest, bool cleared, const QuestSelectRules::Holdings& holdings) {
    QuestSelectRules::QuestData row;
    row.questId = quest.id;
    row.name = quest.name;
    row.cleared = cleared;
    row.backgroundNumber = quest.background_file_id;
    // The conditions must be loaded before isLocked reads them on the next line; they also stay in
    // the row for the caller.
    MDataTableQuestManager::getInstance()->selectQuestCondition(quest.id, row.conditions);
    row.locked = QuestSelectRules::isLocked(row.conditions, holdings);
    const std::vector<MData::Item> drops = MDataTableItemManager::getInstance()->getItemByQuest(quest.id);
    // Counts the different drops owned, not their quantities. Without an ownsItem callable nothing
    // counts as owned.
    const int owned = static_cast<int>(std::count_if(drops.begin(), drops.end(), [&](const MData::Item& item) {
        return holdings.ownsItem && holdings.ownsItem(item.id);
    }));
    row.percent = QuestSelectRules::collectedPercent(static_cast<int>(drops.size()), owned);
    return row;
}

}  // namespace

bool QuestSelectRules::isLocked(const std::vector<MData::QuestCondition>& conditions, const Holdings& holdings) {
    for (const MData::QuestCondition& condition : conditions) {
        switch (condition.condition_type) {
            case kConditionItemKinds:
                // Reaching the value exactly is enough: a condition of 10 kinds is met with 10 and
                // fails with 9.
                if (holdings.itemKinds < condition.value) return true;
                break;
            case kConditionArenaPoints:
                if (holdings.arenaPoints < condition.value) return true;
                break;
            case kConditionOwnsItem:
                // A missing callable counts as not owning the item, so the quest stays locked.
                if (!holdings.ownsItem || !holdings.ownsItem(condition.value)) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

int QuestSelectRules::collectedPercent(int dropCount, int ownedDropCount) {
    // Guards the division. With 3 drops and 2 owned the result is 200 / 3 = 66.
    if (dropCount <= 0) return 0;
    return ownedDropCount * 100 / dropCount;
}

void QuestSelectRules::sortRows(std::vector<QuestData>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QuestData& a, const QuestData& b) { return a.questId > b.questId; });
}

QuestSelectRules::Holdings QuestSelectRules::currentHoldings() {
    Holdings holdings;
    holdings.itemKinds = static_cast<int>(IDataTableItemManager::getInstance()->getItemVector().size());
    holdings.arenaPoints =
        IDataTableRecordManager::getInstance()->getRecordCount(MDataTableMissionManager::MISSION_TYPE_ARENA_POINT);
    // Unlike the two numbers, which are fixed here, this asks the item manager at each call.
    holdings.ownsItem = [](int masterItemId) { return IDataTableItemManager::getInstance()->existItem(masterItemId); };
    return holdings;
}

std::vector<QuestSelectRules::QuestData> QuestSelectRules::getDataList(int kind) {
    const Holdings holdings = currentHoldings();
    std::vector<QuestData> rows;
    const MDataTableQuestManager* master = MDataTableQuestManager::getInstance();
    if (kind == kKindNormal) {
        // Starts from the player's own quest rows, so an unreached quest does not appear. Rows
        // without a master quest, or whose master quest is of another kind, are skipped.
        for (const IData::Quest& reached : IDataQuestManager::getInstance()->getQuestVector()) {
            const MData::Quest* quest = master->getQuest(reached.m_quest_id);
            if (quest && quest->kind == kKindNormal)
                rows.push_back(rowOf(*quest, reached.clear_status == kStatusCleared, holdings));
        }
    } else {
        // Any kind other than kKindNormal lands here. The master list leads, so a special quest
        // the player has no row for is still listed, as not cleared.
        for (const MData::Quest& quest : master->getQuestList()) {
            if (quest.kind != kKindSpecial) continue;
            const IData::Quest* reached = IDataQuestManager::getInstance()->getQuest(quest.id);
            rows.push_back(rowOf(quest, reached && reached->clear_status == kStatusCleared, holdings));
        }
    }
    sortRows(rows);
    return rows;
}
