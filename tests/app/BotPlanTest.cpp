// The bot's growth decisions.
#include <gtest/gtest.h>

#include "App/BotPlan.h"

namespace {

BotPlan::Member member(int id, int price, long power, bool leader = false, bool atMax = false) {
    BotPlan::Member m;
    m.iCharacterId = id;
    m.price = price;
    m.power = power;
    m.leader = leader;
    m.atMax = atMax;
    return m;
}

TEST(BotPlanTest, LevelsTheCheapestAffordableMemberKeepingTheReserve) {
    const std::vector<BotPlan::Member> party = {member(1, 50, 100), member(2, 20, 90), member(3, 5, 80, false, true)};
    const struct {
        long coins;
        int expected;
    } cases[] = {{1000, 2}, {120, 2}, {119, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(BotPlan::pickLevelUp(party, c.coins, 100), c.expected) << c.coins;
}

TEST(BotPlanTest, SwapsTheWeakestMemberForAStrongerBenchCharacterAndCrownsTheStrongest) {
    std::vector<BotPlan::Member> party = {member(1, 0, 300, true), member(2, 0, 100), member(3, 0, 200)};
    EXPECT_EQ(BotPlan::pickPartyChange(party, {member(7, 0, 150), member(8, 0, 120)}), std::make_pair(2, 7));
    EXPECT_EQ(BotPlan::pickPartyChange(party, {member(7, 0, 100)}), std::make_pair(0, 0)) << "not stronger";
    EXPECT_EQ(BotPlan::pickPartyChange(party, {}), std::make_pair(0, 0));
    EXPECT_EQ(BotPlan::pickLeader(party), 0) << "the leader is the strongest";
    party[2].power = 400;
    EXPECT_EQ(BotPlan::pickLeader(party), 3);
    party[2].power = 300;
    EXPECT_EQ(BotPlan::pickLeader(party), 0) << "a tie keeps the leader";
}

TEST(BotPlan, DrawsElevenWhenItCanElseOneAndKeepsTheReserve) {
    const long r = BotPlan::kDiamondReserve;
    const long cases[][2] = {{0, 0}, {499 + r, 0}, {500 + r, 1}, {4999 + r, 1}, {5000 + r, 11}, {99999, 11}};
    for (const auto& c : cases) EXPECT_EQ(BotPlan::pickDraw(c[0], 500, 5000), c[1]) << c[0];
}

}  // namespace
