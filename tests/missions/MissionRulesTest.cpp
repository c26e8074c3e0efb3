// The pure mission rules: ladders, the claimable test and the rows of the list.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Work/WorkMission.h"

namespace {

using Step = MData::MissionDetail;

// The type goes into m_mission_id, the field that groups steps into ladders, while id names the
// single step.
Step step(int id, int type, int target, int reward = 10) {
    Step s;
    s.id = id;
    s.m_mission_id = type;
    s.target_count = target;
    s.reward_diamond = reward;
    return s;
}

struct World {
    std::set<int> claimed;
    std::map<int, int> counts;
    // The returned function holds a pointer to this World, so the World must outlive it, and later
    // changes to claimed are seen through it.
    WorkMission::IsClaimed isClaimed() const {
        return [this](int id) { return claimed.count(id) > 0; };
    }
    WorkMission::CountOf countOf() const {
        return [this](int type) {
            // A type without an entry counts as 0, so a case lists just the counters it needs.
            auto it = counts.find(type);
            return it == counts.end() ? 0 : it->second;
        };
    }
    static std::string nameOf(int type) { return "mission " + std::to_string(type); }
};

// Reduces each ladder to its step ids, so one comparison covers both the grouping and the order.
std::vector<std::vector<int>> ids(const std::vector<WorkMission::Ladder>& ladders) {
    std::vector<std::vector<int>> out;
    for (const auto& ladder : ladders) {
        out.emplace_back();
        for (const Step& s : ladder) out.back().push_back(s.id);
    }
    return out;
}

TEST(MissionLadderTest, OneLadderPerTypeInTypeThenTargetOrder) {
    // The input is mixed on purpose. Type 1 has targets 100, 10 and 50 for steps 1, 3 and 4, which
    // sort to 3, 4, 1. In type 2, steps 2 and 5 share target 50 and must stay in input order ahead
    // of step 7, so the sort has to be stable.
    const std::vector<Step> steps = {step(7, 2, 500), step(1, 1, 100), step(2, 2, 50),
                                     step(3, 1, 10),  step(4, 1, 50),  step(5, 2, 50)};
    EXPECT_EQ(ids(WorkMission::makeLadders(steps)), (std::vector<std::vector<int>>{{3, 4, 1}, {2, 5, 7}}))
        << "equal targets keep the table's order";
    EXPECT_TRUE(WorkMission::makeLadders({}).empty());
}

TEST(MissionLadderTest, OnlyTheFirstUnclaimedStepOfALadderCanBeAchieved) {
    // Type 1 has three steps at 10, 50 and 100, and type 6 has a single step at 5, so a case can
    // let one ladder wait while the other decides.
    const auto ladders =
        WorkMission::makeLadders({step(1, 1, 10), step(2, 1, 50), step(3, 1, 100), step(4, 6, 5)});
    struct Case {
        const char* name;
        std::set<int> claimed;
        std::map<int, int> counts;
        bool achievable;
    };
    // For each ladder the first unclaimed step is compared with its type's count, and reaching the
    // target exactly is enough. In the first case step 2 waits at 49 of 50, and the 99 of type 6
    // does not help because step 4 is already claimed. In the fourth, step 2 is at 0 of 50, but
    // step 4 has 5 of 5.
    const Case cases[] = {
        {"49 of 50 after the first step", {1, 4}, {{1, 49}, {6, 99}}, false},
        {"50 of 50", {1, 4}, {{1, 50}}, true},
        {"the first step is reached", {}, {{1, 10}}, true},
        {"another ladder's step is reached", {1}, {{1, 0}, {6, 5}}, true},
        {"every step claimed", {1, 2, 3, 4}, {{1, 1000}, {6, 1000}}, false},
        {"a later step is not looked at while an earlier one waits", {2, 3, 4}, {{1, 9}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w{c.claimed, c.counts};
        EXPECT_EQ(WorkMission::hasAchievableStep(ladders, w.isClaimed(), w.countOf()), c.achievable);
    }
}

TEST(MissionLadderTest, RowsShowTheNextStepOrTheLastOneWhenAllAreClaimed) {
    const auto ladders = WorkMission::makeLadders(
        {step(1, 1, 10, 5), step(2, 1, 50, 20), step(3, 1, 100, 30), step(9, 3, 0, 100)});
    // Step 1 is claimed, so the first row moves on to step 2 at 49 of 50. Step 9 is the whole
    // ladder of type 3, so its row has no next step and stays on the claimed one.
    World w{{1, 9}, {{1, 49}, {3, 0}}};
    const auto rows = WorkMission::makeRows(ladders, w.isClaimed(), w.countOf(), World::nameOf);
    ASSERT_EQ(rows.size(), 2u);

    EXPECT_EQ(rows[0].stepId, 2);
    EXPECT_EQ(rows[0].name, "mission 1");
    EXPECT_EQ(rows[0].current, 49);
    EXPECT_EQ(rows[0].target, 50);
    EXPECT_EQ(rows[0].reward, 20);
    EXPECT_FALSE(rows[0].allClaimed);
    EXPECT_EQ(rows[0].stepsClaimed, 1);
    EXPECT_EQ(rows[0].ladderLength, 3);

    EXPECT_EQ(rows[1].stepId, 9);
    EXPECT_TRUE(rows[1].allClaimed);
    EXPECT_EQ(rows[1].stepsClaimed, 1);
    EXPECT_EQ(rows[1].ladderLength, 1);

    // With the whole first ladder claimed, the row falls back to step 3, the last one, instead of
    // disappearing.
    w.claimed = {1, 2, 3};
    const auto done = WorkMission::makeRows(ladders, w.isClaimed(), w.countOf(), World::nameOf);
    EXPECT_EQ(done[0].stepId, 3);
    EXPECT_EQ(done[0].target, 100);
    EXPECT_TRUE(done[0].allClaimed);
    EXPECT_EQ(done[0].stepsClaimed, 3);
}

TEST(MissionCountTest, CoinsAndTapsNotYetWrittenCountForTheirTypesOnly) {
    const struct {
        int type;
        int expected;
    } cases[] = {{1, 100}, {2, 107}, {6, 130}, {10, 100}};
    // Of a stored 100, type 2 adds the 7 coins and type 6 the 30 taps; the other types keep the
    // stored value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(WorkMission::countForMission(100, c.type, 7, 30), c.expected);
    }
}

}  // namespace
