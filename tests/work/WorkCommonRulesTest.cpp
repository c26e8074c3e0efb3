// The growth rules that read the databases without writing: affordability, level limits, the
// box and the sort of character lists.

#include <string>
#include <vector>

#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/WorkCommon.h"
#include "WorkTest.h"

namespace {

class WorkCommonRulesTest : public WorkTest {};

TEST_F(WorkCommonRulesTest, GoldCountsTheCoinStockDiamondsOnlyWhatIsStored) {
    // Each limit is tested at the exact amount and one above it. A negative cost counts as
    // affordable.
    setCoinsAndDiamonds(300, 40);
    EXPECT_TRUE(WorkCommon::hasEnoughGold(300));
    EXPECT_FALSE(WorkCommon::hasEnoughGold(301));
    EXPECT_TRUE(WorkCommon::hasEnoughGold(-5));
    EXPECT_TRUE(WorkCommon::hasEnoughDiamond(40));
    EXPECT_FALSE(WorkCommon::hasEnoughDiamond(41));

    // Coins tapped in battle and not yet written can be spent.
    IDataTableUserManager::setCoinStockSource([] { return 25; }, [] {});
    // The 300 stored coins and the 25 from the stock source reach 325, so 326 is the first amount
    // refused. Diamonds still end at 40.
    EXPECT_TRUE(WorkCommon::hasEnoughGold(325));
    EXPECT_FALSE(WorkCommon::hasEnoughGold(326));
    EXPECT_FALSE(WorkCommon::hasEnoughDiamond(41));
}

TEST_F(WorkCommonRulesTest, MaxLevelByRarityAndLimitBreaks) {
    // Parameters 31 to 34 hold the base level for rarities 4 down to 1. The fraction in 81.9 shows
    // that the value is cut to 81, not rounded.
    execMaster(
        "UPDATE m_common_param SET value = 81.9 WHERE id = 31; UPDATE m_common_param SET value = 72 WHERE id "
        "= 32;"
        "UPDATE m_common_param SET value = 63 WHERE id = 33; UPDATE m_common_param SET value = 54 WHERE id = "
        "34;");
    struct Case {
        int rarity, limitUp, expected;
    };
    // Each limit break adds ten levels: rarity 4 with three gives 81 + 30 = 111. Rarities outside
    // 1 to 4 fall back to the value of rarity 1, so rarity 0 with three gives 54 + 30 = 84.
    const Case cases[] = {
        {4, 0, 81}, {4, 3, 111}, {3, 0, 72}, {3, 1, 82}, {2, 2, 83}, {1, 0, 54}, {0, 3, 84}, {7, 0, 54},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkCommon::getMaxLevel(c.rarity, c.limitUp), c.expected)
            << "rarity " << c.rarity << " limit_up " << c.limitUp;
    }
}

TEST_F(WorkCommonRulesTest, BoxIsFullAtItsCapacityPlusTheBonus) {
    // A capacity of 3 lets two short lists show both sides: two characters leave room, and the
    // third fills the box.
    execMaster("UPDATE m_common_param SET value = 3 WHERE id = 11;");
    setCharacters({{1, 9001, 1, 1, 0, true, 0, 0}, {2, 9002, 1, 2, 0, false, 0, 0}}, {});
    EXPECT_EQ(WorkCommon::getBoxCount(), 2);
    EXPECT_FALSE(WorkCommon::isMaxBox());

    setCharacters(
        {{1, 9001, 1, 1, 0, true, 0, 0}, {2, 9002, 1, 2, 0, false, 0, 0}, {3, 9003, 1, 3, 0, false, 0, 0}},
        {});
    EXPECT_EQ(WorkCommon::getBoxCount(), 3);
    EXPECT_TRUE(WorkCommon::isMaxBox());

    // The bonus is added to the stored capacity, 3 + 1 = 4, so the same three characters no longer
    // fill the box.
    WorkCommon::setBoxCapacityBonusSource([] { return 1; });
    EXPECT_FLOAT_EQ(WorkCommon::getBoxCapacity(), 4.0f);
    EXPECT_FALSE(WorkCommon::isMaxBox());
}

// Three characters whose orders differ for every key (ascending):
//   i_character_id 1, 2, 3; level 3, 2, 1; rarity 2, 1, 3;
//   current total (156, 216, 13) 3, 1, 2; base total (1000, 2000, 1500) 1, 3, 2.
std::vector<IDataTableCharacter::Character> sortFixture() {
    // The base totals come from the fixture's master rows: 600 + 250 + 150 = 1000 for 9001, 2000
    // for 9002 and 1500 for 9003. The levels 10, 8 and 1 are what push the current totals into
    // another order.
    return {
        {1, 9001, 10, 1, 0, true, 0, 0},
        {2, 9002, 8, 0, 0, false, 0, 0},
        {3, 9003, 1, 0, 0, false, 0, 0},
    };
}

std::vector<int> idsOf(const std::vector<IDataTableCharacter::Character>& list) {
    std::vector<int> ids;
    for (const auto& c : list) ids.push_back(c.i_character_id);
    return ids;
}

TEST_F(WorkCommonRulesTest, SortByEachOfTheTenEntries) {
    struct Case {
        int stringId;
        std::vector<int> expected;
    };
    // The entries come in pairs, descending before ascending: id, level, rarity, current total and
    // base total. Levels 10, 8, 1 give 1, 2, 3 for string 54 and the reverse for 55. Rarity
    // ascending and current total descending happen to share the order 2, 1, 3.
    const Case cases[] = {
        {53, {3, 2, 1}},  {52, {1, 2, 3}}, {54, {1, 2, 3}}, {55, {3, 2, 1}}, {133, {3, 1, 2}},
        {132, {2, 1, 3}}, {56, {2, 1, 3}}, {57, {3, 1, 2}}, {58, {2, 3, 1}}, {59, {1, 3, 2}},
    };
    for (const Case& c : cases) {
        // The sort is chosen by the entry's text, not by its id, so the key is read from the same
        // string table.
        const char* key = MDataTableCommonManager::getInstance()->getCommonString(c.stringId);
        ASSERT_NE(key, nullptr) << "common string " << c.stringId;
        // A fresh list for each case keeps the order left by the previous sort out of the result.
        std::vector<IDataTableCharacter::Character> list = sortFixture();
        WorkCommon::sortCharacter(list, key);
        EXPECT_EQ(idsOf(list), c.expected) << "common string " << c.stringId << " \"" << key << "\"";
    }
}

TEST_F(WorkCommonRulesTest, SortKeepsTheListForAnUnknownKeyAndCopesWithAnEmptyList) {
    std::vector<IDataTableCharacter::Character> list = sortFixture();
    // Puts the ids in descending order first, so that a fallback to ascending ids would show.
    std::swap(list[0], list[2]);
    WorkCommon::sortCharacter(list, "");
    EXPECT_EQ(idsOf(list), (std::vector<int>{3, 2, 1}));
    WorkCommon::sortCharacter(list, "no such order");
    EXPECT_EQ(idsOf(list), (std::vector<int>{3, 2, 1}));

    std::vector<IDataTableCharacter::Character> empty;
    WorkCommon::sortCharacter(empty, MDataTableCommonManager::getInstance()->getCommonString(52));
    EXPECT_TRUE(empty.empty());
}

}  // namespace
