#pragma once

#include <vector>

#include "Database/MDataManager/MDataSingleton.h"
#include "Database/IDataTable/Quest/Quest.h"

// The quests reached, one row per quest, in memory.
class IDataQuestManager : public MDataSingleton<IDataQuestManager> {
public:
    void initVectors();

    const std::vector<IData::Quest>& getQuestVector() const { return quests_; }
    const IData::Quest* getQuest(int masterQuestId) const;

    // False without writing when the quest already has a row.
    bool insertQuest(int masterQuestId, int floorClearCount, int clearStatus);
    // A clearStatus of -1 keeps the stored status.
    bool updateQuest(int masterQuestId, int floorClearCount, int clearStatus);

private:
    friend class MDataSingleton<IDataQuestManager>;
    IDataQuestManager() = default;

    std::vector<IData::Quest> quests_;
};
