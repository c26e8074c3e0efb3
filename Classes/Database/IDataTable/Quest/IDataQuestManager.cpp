/*
 * Holds the quest rows in a vector and keeps it in step with i_quest: each change is written first
 * and taken into memory only on success. A quest needs insertQuest once before updateQuest can
 * change it.
 */
#include "Database/IDataTable/Quest/IDataQuestManager.h"

#include "Common/GameAssert.h"
#include "Database/IDataTable/Quest/IDataQuest.h"

namespace {

constexpr int kKeepClearStatus = -1;

}  // namespace

void IDataQuestManager::initVectors() {
    quests_.clear();
    IDataQuest::selectQuest(quests_);
}

// The pointer is valid only until quests_ grows or is reloaded.
const IData::Quest* IDataQuestManager::getQuest(int masterQuestId) const {
    for (const IData::Quest& q : quests_) {
        if (q.m_quest_id == masterQuestId) return &q;
    }
    return nullptr;
}

bool IDataQuestManager::insertQuest(int masterQuestId, int floorClearCount, int clearStatus) {
    if (getQuest(masterQuestId)) return false;
    const IData::Quest quest{masterQuestId, floorClearCount, clearStatus};
    if (!IDataQuest::insertQuest(quest)) return false;
    quests_.push_back(quest);
    return true;
}

bool IDataQuestManager::updateQuest(int masterQuestId, int floorClearCount, int clearStatus) {
    for (IData::Quest& stored : quests_) {
        if (stored.m_quest_id != masterQuestId) continue;
        // The floor count is replaced even by a lower one. With a stored status of 1, passing -1
        // writes 1 again and passing 2 writes 2.
        IData::Quest changed{masterQuestId, floorClearCount,
                             clearStatus == kKeepClearStatus ? stored.clear_status : clearStatus};
        if (!IDataQuest::updateQuest(changed)) return false;
        stored = changed;
        return true;
    }
    GAME_ASSERT_REPORT();
    return false;
}
