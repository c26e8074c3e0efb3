// The growth formulas as tables. Besides the worked examples, some rows sit where a different
// order of float steps, or double arithmetic throughout, would be off by one.

#include <gtest/gtest.h>

#include "Work/WorkCommon.h"

namespace {

struct ParamCase {
    int level, base, arousal, expected;
};

TEST(GrowthFormulaTest, CalculateParam) {
    const ParamCase cases[] = {
        {1, 1000, 1, 10},
        {1, 100, 0, 0},
        {0, 918, 0, 4},
        {98, 5000, 0, 54466},
        // ((b * f) * x) * x: another order of the products is one off here
        {4, 1275, 4, 70},
        {7, 680, 3, 77},
        {8, 918, 3, 129},
        // float steps: double arithmetic is one off here
        {81, 2677, 2, 24107},
    };
    for (const ParamCase& c : cases) {
        EXPECT_EQ(WorkCommon::calculateParam(c.level, c.base, c.arousal), c.expected)
            << "level " << c.level << " base " << c.base << " arousal " << c.arousal;
    }
}

struct ExpCase {
    int level, rarity, expected;
};

TEST(GrowthFormulaTest, CalculateNextExp) {
    const ExpCase cases[] = {
        {1, 1, 5},
        {1, 2, 5},
        {1, 3, 6},
        {1, 4, 6},
        {10, 1, 355},
        {10, 2, 616},
        {10, 3, 969},
        {10, 4, 1236},
        {20, 1, 3396},
        {20, 2, 5599},
        {20, 3, 8598},
        {20, 4, 10911},
        // Rounded through float where the game does.
        {91, 1, 368137},
        {93, 2, 625210},
        {101, 3, 1209387},
        {100, 4, 1482432},
        {117, 4, 2381586},
        // Other rarities cost 4 at every level.
        {1, 0, 4},
        {50, 0, 4},
        {80, 5, 4},
        // The price never falls below 1.
        {0, 1, 4},
        {-3, 1, 1},
    };
    for (const ExpCase& c : cases) {
        EXPECT_EQ(WorkCommon::calculateNextExp(c.level, 0, c.rarity), c.expected)
            << "level " << c.level << " rarity " << c.rarity;
    }
    for (int rarity = 0; rarity <= 5; ++rarity)
        for (int level = -3; level <= 120; ++level)
            ASSERT_GE(WorkCommon::calculateNextExp(level, 0, rarity), 1);
}

TEST(GrowthFormulaTest, GradeUpPriceAndLevelCap) {
    struct Case {
        int level, grade, rarity, expected;
    };
    const int base20 = WorkCommon::calculateNextExp(20, 0, 3);
    const Case cases[] = {
        {1, 0, 3, WorkCommon::calculateNextExp(1, 0, 3)},  // below the cap: the base price
        {19, 0, 3, WorkCommon::calculateNextExp(19, 0, 3)},
        {20, 0, 3, 4 * base20},  // the first cap, at grade 0
        {39, 1, 2, WorkCommon::calculateNextExp(39, 0, 2)},
        {40, 1, 2, 3 * WorkCommon::calculateNextExp(40, 0, 2)},
        {60, 2, 4, 2 * WorkCommon::calculateNextExp(60, 0, 4)},
        {80, 3, 1, static_cast<int>(WorkCommon::calculateNextExp(80, 0, 1) * 1.5f)},
        {100, 4, 4, WorkCommon::calculateNextExp(100, 0, 4)},
        {120, 5, 4, 4 * WorkCommon::calculateNextExp(120, 0, 4)},  // any other grade: 4
        {21, 0, 3, 4 * WorkCommon::calculateNextExp(21, 0, 3)},    // past the cap of its grade
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkCommon::calculateLvupPrice(c.level, c.grade, c.rarity), c.expected)
            << "level " << c.level << " grade " << c.grade;
    }
    EXPECT_EQ(WorkCommon::getGradeLevelCap(0), 20);
    EXPECT_EQ(WorkCommon::getGradeLevelCap(1), 40);
    EXPECT_EQ(WorkCommon::getGradeLevelCap(4), 100);
}

TEST(GrowthFormulaTest, CalculateDropExp) {
    struct Case {
        int level, percent, expected;
    };
    const Case cases[] = {
        {1, 100, 6},
        {10, 100, 103},
        {50, 100, 1515},
        {10, 50, 51},
        {1, 10, 0},
        // the value never falls below 1 before the percentage
        {0, 100, 1},
        // float product and quotient: double arithmetic is one off here
        {247, 7, 2227},
        {299, 333, 154132},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkCommon::calculateDropExp(c.level, c.percent), c.expected)
            << "level " << c.level << " percent " << c.percent;
    }
}

TEST(GrowthFormulaTest, CalculateSellPrice) {
    struct Case {
        int rarity, level, expected;
    };
    const Case cases[] = {
        {1, 1, 500}, {1, 7, 3500}, {2, 5, 5000}, {3, 12, 24000}, {4, 2, 10000}, {0, 3, 15000}, {9, 1, 5000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkCommon::calculateSellPrice(c.rarity, c.level), c.expected)
            << "rarity " << c.rarity << " level " << c.level;
    }
}

}  // namespace
