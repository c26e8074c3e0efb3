/*
 * Turns mission steps into list rows, tells whether a mission type has a step ready to claim, and
 * pays out a claim. getDataList and existAchieveMission both group steps with makeLadders, then
 * give the pure rules callbacks that read claimed marks, counters and names from the data
 * managers. Those rules rely on the order makeLadders sets up, because they take the first
 * unclaimed step as the next goal. Counters add coins and taps not yet written to the stored
 * record, the taps coming through a reader held in static state.
 */
#include "Work/WorkMission.h"

#include <algorithm>

#include "Common/GameAssert.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/UserTransaction.h"

namespace {

bool claimedInData(int stepId) {
    return IDataTableMissionManager::getInstance()->existMission(stepId);
}

std::string nameInData(int missionType) {
    return MDataTableMissionManager::getInstance()->getMissionName(missionType);
}

}  // namespace

std::vector<WorkMission::Ladder> WorkMission::makeLadders(std::vector<MData::MissionDetail> steps) {
    // Stable, so that steps of equal target keep the master data's order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const MData::MissionDetail& a, const MData::MissionDetail& b) {
                         // Comparing types first puts the steps of one type side by side, which
                         // the single grouping pass below depends on.
                         if (a.m_mission_id != b.m_mission_id) return a.m_mission_id < b.m_mission_id;
                         return a.target_count < b.target_count;
                     });
    std::vector<Ladder> ladders;
    for (const MData::MissionDetail& step : steps) {
        // Steps (type 2, target 10), (1, 50), (1, 5) become the ladders {5, 50} for type 1 and
        // {10} for type 2. No ladder stays empty, so front() and back() are valid on each of them.
        if (ladders.empty() || ladders.back().front().m_mission_id != step.m_mission_id)
            ladders.emplace_back();
        ladders.back().push_back(step);
    }
    return ladders;
}

bool WorkMission::hasAchievableStep(const std::vector<Ladder>& ladders, const IsClaimed& isClaimed,
                                    const CountOf& countOf) {
    for (const Ladder& ladder : ladders) {
        const auto next = std::find_if(ladder.begin(), ladder.end(),
                                       [&](const MData::MissionDetail& step) { return !isClaimed(step.id); });
        // Later steps have equal or higher targets, so if this one is not reached none after it
        // is. The end test must come first, since a fully claimed ladder has no step to read.
        if (next != ladder.end() && countOf(next->m_mission_id) >= next->target_count) return true;
    }
    return false;
}

std::vector<WorkMission::Row> WorkMission::makeRows(const std::vector<Ladder>& ladders,
                                                    const IsClaimed& isClaimed, const CountOf& countOf,
                                                    const NameOf& nameOf) {
    std::vector<Row> rows;
    for (const Ladder& ladder : ladders) {
        const int length = static_cast<int>(ladder.size());
        // Only the unbroken run of claimed steps from the bottom counts. With targets 5, 50, 100
        // and the first claimed, passed is 1 and the row shows 50.
        int passed = 0;
        while (passed < length && isClaimed(ladder[passed].id)) ++passed;
        const bool allClaimed = passed == length;
        // When all are claimed, passed equals length and would index past the end, so the last
        // step is shown. This needs a non-empty ladder, as makeLadders builds them.
        const MData::MissionDetail& shown = allClaimed ? ladder.back() : ladder[passed];
        Row row;
        row.stepId = shown.id;
        row.name = nameOf(shown.m_mission_id);
        row.current = countOf(shown.m_mission_id);
        row.target = shown.target_count;
        row.reward = shown.reward_diamond;
        row.allClaimed = allClaimed;
        row.stepsClaimed = passed;
        row.ladderLength = length;
        rows.push_back(row);
    }
    return rows;
}

int WorkMission::countForMission(int stored, int missionType, int coinStock, int tapStock) {
    // A stored count of 120 with 30 unwritten coins gives 150; other mission types ignore both
    // stocks.
    if (missionType == MDataTableMissionManager::MISSION_TYPE_COIN) return stored + coinStock;
    if (missionType == MDataTableMissionManager::MISSION_TYPE_TAP) return stored + tapStock;
    return stored;
}

std::vector<MData::MissionDetail> WorkMission::getMissionDetails(MDataTableMissionManager::TYPE type) {
    const MDataTableMissionManager* master = MDataTableMissionManager::getInstance();
    switch (type) {
        case MDataTableMissionManager::TYPE_NORMAL:
            return master->getVectorNormalMissionDetail();
        case MDataTableMissionManager::TYPE_ARENA:
            return master->getVectorArenaMissionDetail();
        case MDataTableMissionManager::TYPE_DAILY:
            return master->getVectorDailyMissionDetail();
    }
    // Reached only for a value outside the three cases; the empty list then yields no ladders and
    // no rows.
    GAME_ASSERT_REPORT();
    return {};
}

int WorkMission::tapStock() {
    // Calling an empty std::function throws, hence the test.
    return getTapStock_ ? getTapStock_() : 0;
}

int WorkMission::coinStock() {
    const IDataTableUserManager* users = IDataTableUserManager::getInstance();
    const IData::UserTable* user = users->getUser();
    // The difference between the running total and the stored row is what is still unwritten: 530
    // against 500 gives 30.
    return user ? users->getCoin() - user->coin : 0;
}

int WorkMission::getMissionCount(int missionType) {
    const int stored = IDataTableRecordManager::getInstance()->getRecordCount(missionType);
    return countForMission(stored, missionType, coinStock(), tapStock());
}

bool WorkMission::existAchieveMission(MDataTableMissionManager::TYPE type) {
    return hasAchievableStep(makeLadders(getMissionDetails(type)), claimedInData, getMissionCount);
}

std::vector<WorkMission::Row> WorkMission::getDataList(const std::vector<MData::MissionDetail>& steps) {
    return makeRows(makeLadders(steps), claimedInData, getMissionCount, nameInData);
}

bool WorkMission::getMissionReward(int detailId) {
    const MData::MissionDetail* step = MDataTableMissionManager::getInstance()->getMissionDetail(detailId);
    if (!step) {
        GAME_ASSERT_REPORT();
        return false;
    }
    const int reward = step->reward_diamond;
    // A rolled-back claim reloads both the diamonds and the claimed marks.
    UserTransaction transaction(UserTransaction::kReloadUser | UserTransaction::kReloadMissions);
    if (!transaction.begun() || !IDataTableUserManager::getInstance()->updateDiamond(reward)) return false;
    // Both writes share the transaction, so returning before commit keeps neither the diamonds nor
    // the mark.
    if (!IDataTableMissionManager::getInstance()->insertMission(detailId)) return false;
    return transaction.commit();
}

// Replaces any earlier reader. Whatever it captures must outlive its use here, as it stays
// installed until the next call.
void WorkMission::setTapStockSource(std::function<int()> getStock) {
    getTapStock_ = std::move(getStock);
}
