#pragma once

#include <vector>

#include "Database/MData/MDataQuest.h"
#include "Database/MData/MDataQuestCharacterSet.h"
#include "Database/MData/MDataQuestCondition.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_quest with the enemies each quest fields (m_quest_character_set) and its unlock conditions.
class MDataTableQuestManager : public MDataSingleton<MDataTableQuestManager> {
public:
    const MData::Quest* getQuest(int id) const;
    bool selectQuest(int id, MData::Quest* out) const;
    // Append the quest's rows in table order.
    void selectQuestCharacterSet(int questId, std::vector<MData::QuestCharacterSet>& out) const;
    void selectQuestCondition(int questId, std::vector<MData::QuestCondition>& out) const;
    const MData::QuestCharacterSet* getQuestCharacterSet(int id) const;
    // The main-line quest one stage on; the quest itself for a special quest or the last stage.
    int getNextQuestId(const MData::Quest& quest) const;

    const std::vector<MData::Quest>& getQuestList() const { return quests_; }

private:
    friend class MDataSingleton<MDataTableQuestManager>;
    MDataTableQuestManager() = default;
    void initVectors();

    std::vector<MData::Quest> quests_;
    std::vector<MData::QuestCharacterSet> characterSets_;
    std::vector<MData::QuestCondition> conditions_;
};
