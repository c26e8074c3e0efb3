/*
 * Loads the quests with their character sets and conditions. Rows of the last two belong to a
 * quest through m_quest_id, so they are gathered by scanning for its id. getNextQuestId() follows
 * the stage number, not the order of ids.
 */
#include "Database/MDataManager/MDataTableQuestManager.h"

#include "Database/MDataManager/MDataLookup.h"

namespace {

const int kKindMainLine = 0;
const int kKindSpecial = 1;

}  // namespace

void MDataTableQuestManager::initVectors() {
    quests_.clear();
    characterSets_.clear();
    conditions_.clear();
    MDataQuest::selectQuest(quests_);
    MDataQuestCharacterSet::selectQuestCharacterSet(characterSets_);
    MDataQuestCondition::selectQuestCondition(conditions_);
}

const MData::Quest* MDataTableQuestManager::getQuest(int id) const {
    return MDataLookup::findById(quests_, id);
}

// Gives false without a report when the row is missing or out is null.
bool MDataTableQuestManager::selectQuest(int id, MData::Quest* out) const {
    const MData::Quest* quest = getQuest(id);
    if (!quest || !out) return false;
    *out = *quest;
    return true;
}

void MDataTableQuestManager::selectQuestCharacterSet(int questId,
                                                     std::vector<MData::QuestCharacterSet>& out) const {
    MDataLookup::appendIf(characterSets_, out,
                          [questId](const auto& row) { return row.m_quest_id == questId; });
}

void MDataTableQuestManager::selectQuestCondition(int questId,
                                                  std::vector<MData::QuestCondition>& out) const {
    MDataLookup::appendIf(conditions_, out, [questId](const auto& row) { return row.m_quest_id == questId; });
}

// Takes the id of the set row itself, not a quest id.
const MData::QuestCharacterSet* MDataTableQuestManager::getQuestCharacterSet(int id) const {
    return MDataLookup::findById(characterSets_, id);
}

// A main-line quest at stage 4 leads to the first main-line row with stage 5. If no row has that
// stage, the quest's own id comes back, so an unchanged id means there is nowhere to advance.
int MDataTableQuestManager::getNextQuestId(const MData::Quest& quest) const {
    if (quest.kind == kKindSpecial) return quest.id;
    const MData::Quest* next = MDataLookup::findFirst(quests_, [&quest](const MData::Quest& row) {
        return row.kind == kKindMainLine && row.stage == quest.stage + 1;
    });
    return next ? next->id : quest.id;
}
