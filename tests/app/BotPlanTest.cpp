// The bot's growth decisions.
#include <gtest/gtest.h>

#include "App/BotPlan.h"

namespace {

// Sets power and kindPower to the same number, for tests where the difference between them does
// not matter.
BotPlan::Member member(int id, int price, long power, bool leader = false, bool atMax = false) {
    BotPlan::Member m;
    m.iCharacterId = id;
    m.price = price;
    m.power = power;
    m.kindPower = power;
    m.leader = leader;
    m.atMax = atMax;
    return m;
}

TEST(BotPlanTest, LevelsTheCheapestAffordableMemberKeepingTheReserve) {
    // Member 3 is the cheapest at 5 but already at its maximum, so member 2 at 20 is next. Here
    // the reserve of 100 may be left exactly: 120 coins are enough, 119 are not.
    const std::vector<BotPlan::Member> party = {member(1, 50, 100), member(2, 20, 90),
                                                member(3, 5, 80, false, true)};
    const struct {
        long coins;
        int expected;
    } cases[] = {{1000, 2}, {120, 2}, {119, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(BotPlan::pickLevelUp(party, c.coins, 100), c.expected) << c.coins;
}

TEST(BotPlanTest, SwapsTheWeakestMemberForAStrongerBenchCharacterAndCrownsTheStrongest) {
    std::vector<BotPlan::Member> party = {member(1, 0, 300, true), member(2, 0, 100), member(3, 0, 200)};
    // The pair is the member going out and the bench character coming in; two zeros mean no
    // change. Member 2 is weakest at 100, and 7 with 150 beats 8 with 120.
    EXPECT_EQ(BotPlan::pickPartyChange(party, {member(7, 0, 150), member(8, 0, 120)}), std::make_pair(2, 7));
    EXPECT_EQ(BotPlan::pickPartyChange(party, {member(7, 0, 100)}), std::make_pair(0, 0)) << "not stronger";
    EXPECT_EQ(BotPlan::pickPartyChange(party, {}), std::make_pair(0, 0));
    EXPECT_EQ(BotPlan::pickLeader(party), 0) << "the leader is the strongest";
    // This is member 3. Its kindPower stays at 200, so the leader is judged by power alone.
    party[2].power = 400;
    EXPECT_EQ(BotPlan::pickLeader(party), 3);
    party[2].power = 300;
    EXPECT_EQ(BotPlan::pickLeader(party), 0) << "a tie keeps the leader";
}

TEST(BotPlan, DrawsElevenWhenItCanElseOneAndKeepsTheReserve) {
    const long r = BotPlan::kDiamondReserve;
    // One draw costs 500 and eleven cost 5000. Each threshold is price plus reserve, and meeting
    // it exactly is enough.
    const long cases[][2] = {{0, 0}, {499 + r, 0}, {500 + r, 1}, {4999 + r, 1}, {5000 + r, 11}, {99999, 11}};
    for (const auto& c : cases) EXPECT_EQ(BotPlan::pickDraw(c[0], 500, 5000), c[1]) << c[0];
}

// kind, rarity, level, limit, kind power
BotPlan::Member owned(int id, int kind, int rarity, int level, int limitUp, long kindPower) {
    BotPlan::Member m;
    m.iCharacterId = id;
    m.mCharacterId = kind;
    m.rarity = rarity;
    m.level = level;
    m.limitUp = limitUp;
    m.kindPower = kindPower;
    // Power grows with level while kindPower does not, so the two can disagree: level 30 of a kind
    // worth 100 has power 3000, level 1 of a kind worth 200 only 200.
    m.power = kindPower * level;
    return m;
}

TEST(BotPlanTest, AStrongerKindJoinsThePartyAtLevelOne) {
    // Member 1 is the weakest kind at 100. The newcomer worth 200 replaces it despite far less
    // power now, while a level 40 character of an equal kind stays out although its 4000 exceeds
    // 3000.
    const std::vector<BotPlan::Member> party = {owned(1, 10, 1, 30, 0, 100), owned(2, 11, 2, 25, 0, 150)};
    const struct {
        BotPlan::Member bench;
        std::pair<int, int> expected;
    } cases[] = {
        {owned(7, 12, 3, 1, 0, 200), {1, 7}},
        {owned(7, 12, 1, 40, 0, 100), {0, 0}},  // a levelled copy of an equal kind
        {owned(7, 12, 1, 40, 0, 90), {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BotPlan::pickPartyChange(party, {c.bench}), c.expected) << c.bench.kindPower;
}

TEST(BotPlanTest, FusesTheLowestBenchCopyIntoAMemberWhoseLimitCanRise) {
    // Bench 7 and 8 share kind 11, and 8 is used up first because its level is 2 against 9. A
    // member whose limitUp has reached the maximum of 3 is passed over, as in the second case,
    // where member 2 of kind 10 takes copy 9.
    const std::vector<BotPlan::Member> bench = {owned(7, 11, 1, 9, 0, 100), owned(8, 11, 1, 2, 0, 100),
                                                owned(9, 10, 1, 1, 0, 100)};
    const struct {
        std::vector<BotPlan::Member> party;
        std::pair<int, int> expected;
    } cases[] = {
        {{owned(1, 11, 1, 30, 0, 100)}, {1, 8}},
        {{owned(1, 11, 1, 30, 3, 100), owned(2, 10, 1, 5, 2, 100)}, {2, 9}},
        {{owned(1, 11, 1, 30, 3, 100)}, {0, 0}},
        {{owned(1, 12, 1, 30, 0, 100)}, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(BotPlan::pickSynthesis(c.party, bench, 3), c.expected);
}

TEST(BotPlanTest, SellsTheBenchThePartyDoesNotNeedOnceTheBoxIsCrowded) {
    const std::vector<BotPlan::Member> party = {owned(1, 10, 2, 30, 0, 150), owned(2, 11, 2, 30, 3, 150)};
    // The expected order of sale is lowest rarity first, then lowest level: 9, 7 and 6 at levels
    // 1, 3 and 9, then 5 with rarity 2.
    const std::vector<BotPlan::Member> bench = {
        owned(5, 20, 2, 1, 0, 120),  owned(6, 21, 1, 9, 0, 100),
        owned(7, 22, 1, 3, 0, 100),  owned(8, 10, 1, 1, 0, 150),  // a copy for member 1
        owned(9, 11, 1, 1, 0, 150),                               // member 2 is at its limit: surplus
        owned(10, 23, 4, 1, 0, 400),                              // would be swapped in
    };
    EXPECT_TRUE(BotPlan::pickSales(party, bench, 15, 20.0, 3).empty()) << "three quarters full";
    // 16 of 20 is above three quarters. Getting down to half would take six sales, but only four
    // are allowed, since 8 and 10 are kept.
    EXPECT_EQ(BotPlan::pickSales(party, bench, 16, 20.0, 3), (std::vector<int>{9, 7, 6, 5}));
    // 8 of 10 needs three sales to reach five, so 5 stays.
    EXPECT_EQ(BotPlan::pickSales(party, bench, 8, 10.0, 3), (std::vector<int>{9, 7, 6})) << "down to half";
}

}  // namespace
