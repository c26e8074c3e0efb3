// The random picks of the gacha: the weighted rarity, the shuffled copy of the odds and the
// character of a rarity.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Database/MData/MDataGachaRarityOdds.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Work/WorkGacha.h"
#include "WorkTest.h"

namespace {

using Odds = std::vector<MData::GachaRarityOdds>;

// The result points into odds, so the list passed in must outlive the rows; a temporary would
// leave them dangling once the full expression ends.
WorkGacha::OddsRows pointersTo(const Odds& odds) {
    WorkGacha::OddsRows rows;
    for (const auto& row : odds) rows.push_back(&row);
    return rows;
}

TEST(GachaPickTest, TheFirstRowWhoseRunningTotalExceedsTheRemainderWins) {
    // Running totals are 70, 95 and 100. Remainder 69 still falls to rarity 2, 70 is the first for
    // rarity 3 and 95 the first for rarity 4; 100 is past the end and gives -1.
    const Odds standard = {{2, 70}, {3, 25}, {4, 5}};
    // Running totals are 0, 10, 10 and 15. Since the total must exceed the remainder, a row of
    // weight 0 cannot win: remainder 0 passes over rarity 2, and 10 passes over rarity 4 to reach
    // rarity 1.
    const Odds withZero = {{2, 0}, {3, 10}, {4, 0}, {1, 5}};
    struct Case {
        const Odds* odds;
        int remainder, expected;
    };
    const Case cases[] = {
        {&standard, 0, 2},  {&standard, 69, 2}, {&standard, 70, 3},   {&standard, 94, 3},
        {&standard, 95, 4}, {&standard, 99, 4}, {&standard, 100, -1}, {&withZero, 0, 3},
        {&withZero, 9, 3},  {&withZero, 10, 1}, {&withZero, 14, 1},   {&withZero, 15, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkGacha::pickRarity(pointersTo(*c.odds), c.remainder), c.expected)
            << "remainder " << c.remainder;
    EXPECT_EQ(WorkGacha::pickRarity({}, 0), -1);
}

TEST(GachaPickTest, UniformIndexCoversItsRangeEvenly) {
    // A fixed seed makes the counts the same on every run, so the tolerance below cannot fail by
    // chance now and then.
    std::mt19937 engine(2024);
    for (int maxIndex : {1, 2, 4, 6, 7, 100}) {
        std::vector<int> counts(static_cast<size_t>(maxIndex) + 1, 0);
        // maxIndex is included in the range, so there are maxIndex + 1 values with 3000 draws
        // expected for each.
        const int draws = 3000 * (maxIndex + 1);
        for (int i = 0; i < draws; ++i) {
            const int j = WorkGacha::uniformIndex(engine, maxIndex);
            // These stop the test before an index out of range could write outside counts.
            ASSERT_GE(j, 0);
            ASSERT_LE(j, maxIndex);
            ++counts[static_cast<size_t>(j)];
        }
        for (int count : counts) EXPECT_NEAR(count / 3000.0, 1.0, 0.12) << "max index " << maxIndex;
    }
    EXPECT_EQ(WorkGacha::uniformIndex(engine, 0), 0);
}

TEST(GachaPickTest, TheShuffleGivesEveryOrderEquallyOften) {
    const Odds odds = {{2, 70}, {3, 25}, {4, 5}};
    std::mt19937 engine(7);
    std::map<std::string, int> seen;
    constexpr int kShuffles = 60000;
    for (int i = 0; i < kShuffles; ++i) {
        // Each shuffle starts from the same order. Shuffling the previous result again would blend
        // many shuffles and could hide a bias in a single one.
        WorkGacha::OddsRows rows = pointersTo(odds);
        WorkGacha::shuffleRows(rows, engine);
        std::string order;
        for (const auto* row : rows) order += std::to_string(row->rarity);
        ++seen[order];
    }
    // Three rows have 3! = 6 orders, each expected 10000 times in 60000 shuffles; the tolerance of
    // 0.01 allows 600 either way.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count / double(kShuffles), 1.0 / 6.0, 0.01) << order;
}

class GachaOddsTest : public WorkTest {
protected:
    // Replaces the whole table and inserts in the order given, so a test also controls the row
    // order. An empty list leaves the table empty.
    static void setOdds(const Odds& odds) {
        std::ostringstream sql;
        sql << "DELETE FROM m_gacha_rarity_odds;";
        for (const auto& row : odds)
            sql << "INSERT INTO m_gacha_rarity_odds (rarity, weight) VALUES (" << row.rarity << ','
                << row.weight << ");";
        execMaster(sql.str());
    }
    // Gives -1 for an id that is not in the master, which no expected rarity matches.
    static int rarityOf(int masterId) {
        const MData::Character* c = MDataTableCharacterManager::getInstance()->getCharacter(masterId);
        return c ? c->rarity : -1;
    }
};

// The same weights in three row orders must give the same shares. The random engine is pinned
// again for each order, so one order's picks do not shift the next.
TEST_F(GachaOddsTest, RaritiesComeOutInTheRatioOfTheWeightsWhateverTheRowOrder) {
    const Odds orders[] = {
        {{2, 70}, {3, 25}, {4, 5}},
        {{4, 5}, {3, 25}, {2, 70}},
        {{3, 25}, {4, 5}, {2, 70}},
    };
    constexpr int kPicks = 20000;
    for (const Odds& odds : orders) {
        SCOPED_TRACE("first row rarity " + std::to_string(odds.front().rarity));
        setOdds(odds);
        pinRandom(99);
        std::map<int, int> counts;
        for (int i = 0; i < kPicks; ++i) {
            int masterId = 0;
            ASSERT_TRUE(WorkGacha().getWinningCharacter(&masterId, 0));
            ++counts[rarityOf(masterId)];
        }
        EXPECT_EQ(counts.size(), 3u);
        EXPECT_NEAR(counts[2] / double(kPicks), 0.70, 0.01);
        EXPECT_NEAR(counts[3] / double(kPicks), 0.25, 0.01);
        EXPECT_NEAR(counts[4] / double(kPicks), 0.05, 0.01);
    }
}

TEST_F(GachaOddsTest, EveryCharacterOfTheRarityCanBeDrawn) {
    const std::vector<MData::Character> rarity3 =
        MDataTableCharacterManager::getInstance()->selectCharacterFromRarity(3);
    // With a single character of the rarity, the check for even shares would prove nothing.
    ASSERT_GE(rarity3.size(), 2u);
    pinRandom(3);
    std::map<int, int> counts;
    const int picks = 400 * static_cast<int>(rarity3.size());
    for (int i = 0; i < picks; ++i) ++counts[WorkGacha().getWinningCharacter(3)];
    // Equal sizes together with a near-even share for each listed character mean that none is left
    // out and none of another rarity slips in.
    EXPECT_EQ(counts.size(), rarity3.size());
    for (const auto& c : rarity3) EXPECT_NEAR(counts[c.id] / 400.0, 1.0, 0.25) << "character " << c.id;
}

TEST_F(GachaOddsTest, AForcedRarityNeverConsultsTheOdds) {
    // The only row has weight 0, so a pick by the odds must fail. The forced draws that follow
    // succeed with the same table, which shows that they do not read it.
    setOdds({{2, 0}});
    int masterId = 0;
    EXPECT_FALSE(WorkGacha().getWinningCharacter(&masterId, 0));
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(WorkGacha().getWinningCharacter(&masterId, 4));
        EXPECT_EQ(rarityOf(masterId), 4);
    }
}

TEST_F(GachaOddsTest, OddsWithoutWeightOrARarityWithoutCharactersFailTheDraw) {
    struct Case {
        const char* name;
        Odds odds;
        int rarity;
    };
    // The first three fail at the rarity because the total weight is not positive, for example -5
    // + 3 = -2. The last two have a rarity but find no character of it.
    const Case cases[] = {
        {"no rows", {}, 0},
        {"weights summing to 0", {{2, 0}, {3, 0}}, 0},
        {"weights summing below 0", {{2, -5}, {3, 3}}, 0},
        {"a rarity no character has", {{9, 10}}, 0},
        {"a forced rarity no character has", {{2, 70}}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOdds(c.odds);
        // The log keeps growing from case to case, so each case compares with the count just
        // before its own draw.
        const int errorsBefore = errorCount("function:getWinningCharacter");
        // A value no pick returns, which shows that a failed draw leaves the caller's variable
        // alone.
        int masterId = -7;
        EXPECT_FALSE(WorkGacha().getWinningCharacter(&masterId, c.rarity));
        EXPECT_EQ(masterId, -7);
        EXPECT_GT(errorCount("function:getWinningCharacter"), errorsBefore);
    }
    // The inner picks report failure as -1, where the outer one returns false.
    EXPECT_EQ(WorkGacha().getWinningRarity({}), -1);
    EXPECT_EQ(WorkGacha().getWinningCharacter(9), -1);
}

}  // namespace
