#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Database/MData/MDataMissionDetail.h"
#include "Database/MDataManager/MDataTableMissionManager.h"

// The mission rules: the steps of each mission type form a ladder claimed from the lowest
// target up; a step can be claimed once the deed counter reaches its target, and claiming pays
// its diamonds and marks it in one transaction.
class WorkMission {
public:
    // The steps of one mission type, in ascending target order.
    using Ladder = std::vector<MData::MissionDetail>;

    // What the mission list shows for one ladder.
    struct Row {
        int stepId = 0;
        std::string name;
        int current = 0;
        int target = 0;
        int reward = 0;
        bool allClaimed = false;
        // Claimed steps before the shown one; the ladder's length when all are claimed.
        int stepsClaimed = 0;
        int ladderLength = 0;
    };

    using IsClaimed = std::function<bool(int stepId)>;
    using CountOf = std::function<int(int missionType)>;
    using NameOf = std::function<std::string(int missionType)>;

    // Pure rules.
    // One ladder per mission type, in ascending type order.
    static std::vector<Ladder> makeLadders(std::vector<MData::MissionDetail> steps);
    // Only the first unclaimed step of each ladder is looked at.
    static bool hasAchievableStep(const std::vector<Ladder>& ladders, const IsClaimed& isClaimed,
                                  const CountOf& countOf);
    static std::vector<Row> makeRows(const std::vector<Ladder>& ladders, const IsClaimed& isClaimed,
                                     const CountOf& countOf, const NameOf& nameOf);
    // Coins and taps gathered in battle and not yet written already count.
    static int countForMission(int stored, int missionType, int coinStock, int tapStock);

    // Over the game's data.
    static std::vector<MData::MissionDetail> getMissionDetails(MDataTableMissionManager::TYPE type);
    static int getMissionCount(int missionType);
    static bool existAchieveMission(MDataTableMissionManager::TYPE type);
    static std::vector<Row> getDataList(const std::vector<MData::MissionDetail>& steps);
    // Pays the step's diamonds and marks it claimed; the target is not checked (the list
    // enables the claim only when it is reached). False, with nothing stored, on any failure.
    static bool getMissionReward(int detailId);

    // The battle side keeps the taps not yet written and installs their reader; without one
    // they count as 0. (Coins not yet written come through IDataTableUserManager::getCoin.)
    static void setTapStockSource(std::function<int()> getStock);

private:
    static int tapStock();
    static int coinStock();

    static inline std::function<int()> getTapStock_;
};
