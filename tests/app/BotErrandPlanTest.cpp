// The bot's quest and shop choices as tables.
#include <gtest/gtest.h>

#include "App/BotErrandPlan.h"

namespace {

using Plan = BotErrandPlan;

TEST(BotErrandPlan, ItBuysTheCheapestOfferThatLeavesMoreThanTheReserve) {
    // Offers 2 and 3 are cheaper but ruled out by their flags, which leaves 4 at 280. With 780
    // diamonds it would leave exactly the reserve of 500, so nothing is bought; 781 leaves 501 and
    // buys it.
    const std::vector<Plan::Offer> offers = {
        {1, 300, true, false}, {2, 200, true, true}, {3, 250, false, false}, {4, 280, true, false}};
    const struct {
        long diamonds;
        int pick;
    } cases[] = {{780, 0}, {781, 4}, {5000, 4}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Plan::pickPurchase(offers, c.diamonds, 500), c.pick) << c.diamonds;
    EXPECT_EQ(Plan::pickPurchase({}, 5000, 500), 0);
}

TEST(BotErrandPlan, ItFallsBackToTheStrongestClearedQuestAndAdvancesToTheEasiestNewOne) {
    // id, boss level, cleared, locked
    const std::vector<Plan::Quest> quests = {
        {1, 1, true, false}, {2, 4, true, false}, {3, 15, false, false}, {9, 45, true, true}, {4, 24, false, false}};
    // Quest 9 has the highest boss level but is locked, so cleared quest 2 wins with level 4.
    EXPECT_EQ(Plan::pickRetreat(quests, 3), 2);
    EXPECT_EQ(Plan::pickRetreat(quests, 2), 1) << "never the current quest";
    EXPECT_EQ(Plan::pickRetreat({{1, 1, false, false}}, 1), 0);
    EXPECT_EQ(Plan::pickAdvance(quests, 2), 3);
    // Quest 3 is itself the easiest uncleared one, so the answer is 0 and not the harder quest 4.
    EXPECT_EQ(Plan::pickAdvance(quests, 3), 0) << "already there";
    EXPECT_EQ(Plan::pickAdvance({{1, 1, true, false}}, 1), 0);
}

}  // namespace
