// The rules of the sell and synthesis pages.
#include <gtest/gtest.h>

#include "Work/PowerUpRules.h"

namespace {

using Skill = PowerUpRules::Skill;

Skill skill(int rowId, int masterId, int level) {
    Skill s;
    s.i_character_skill_id = rowId;
    s.m_skill_id = masterId;
    s.level = level;
    return s;
}

// Only the sum of the two levels decides: 2 + 3 = 5 stays plain, while 3 + 3 and 5 + 1 both reach
// 6 and gain five more, giving 11.
TEST(PowerUpRulesTest, MergedSkillsAddTheirLevelsWithABonusPastFive) {
    constexpr int kFixed = 4;
    const struct {
        int baseLevel, materialLevel, merged;
    } cases[] = {{2, 3, 5}, {3, 3, 11}, {1, 1, 2}, {5, 1, 11}};
    for (const auto& c : cases) {
        const auto merged =
            PowerUpRules::mergeSkills({skill(1, 10, c.baseLevel)}, {skill(7, 10, c.materialLevel)}, kFixed);
        ASSERT_EQ(merged.size(), 1u);
        EXPECT_EQ(merged[0].level, c.merged) << c.baseLevel << " + " << c.materialLevel;
        EXPECT_EQ(merged[0].i_character_skill_id, 1) << "the base's row";
    }
    // The base's order first; the fixed skill is not taken over; new skills keep their records.
    const auto merged =
        PowerUpRules::mergeSkills({skill(1, kFixed, 1), skill(2, 11, 1)},
                                  {skill(8, kFixed, 1), skill(9, 12, 3), skill(10, 11, 2)}, kFixed);
    // The material's row 8 is dropped as the fixed skill, row 10 folds into the base's skill 11 (1
    // + 2 = 3), and row 9 is appended as it is, which leaves three.
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].m_skill_id, kFixed);
    EXPECT_EQ(merged[0].level, 1);
    EXPECT_EQ(merged[1].level, 3);
    EXPECT_EQ(merged[2].i_character_skill_id, 9);
    EXPECT_EQ(merged[2].level, 3);
}

TEST(PowerUpRulesTest, APartyMemberCanOnlyBeTheBaseAndAMaterialSharesItsElement) {
    using Icon = PowerUpRules::SynthesisIcon;
    using Choice = PowerUpRules::SynthesisChoice;
    const Icon partyFire{1, true, 1}, otherPartyFire{2, true, 1}, benchFire{3, false, 1},
        benchWater{4, false, 2};
    // With base 3 the party icons go dark because neither may be a material, and icon 4 because
    // its element is 2. In {1, 3, 1} both chosen icons stay enabled themselves.
    const struct {
        Choice choice;
        bool expected[4];  // the four icons above
    } cases[] = {
        {{0, 0, 0}, {true, true, true, true}},    {{1, 0, 1}, {true, false, true, false}},
        {{3, 0, 1}, {false, false, true, false}}, {{1, 3, 1}, {true, false, true, false}},
        {{4, 0, 2}, {false, false, false, true}},
    };
    for (const auto& c : cases) {
        // Labels a failure with both ids in one number: base 1 with material 3 shows as 13.
        SCOPED_TRACE(c.choice.baseId * 10 + c.choice.materialId);
        const Icon icons[] = {partyFire, otherPartyFire, benchFire, benchWater};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(PowerUpRules::isSynthesisIconEnabled(icons[i], c.choice), c.expected[i]) << i;
    }
}

TEST(PowerUpRulesTest, TheSaleTotalFollowsThePicks) {
    // The first toggle of an id adds it and the second removes it. Subtracting the new price of
    // 26000 from 24500 would leave -1500 instead of 500.
    PowerUpRules::SellSelection selection;
    selection.toggle(7, 24000);
    selection.toggle(8, 500);
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(selection.total(), 24500);
    // Taken out at the price it was put in at, even if it would sell for more now.
    selection.toggle(7, 26000);
    EXPECT_EQ(selection.total(), 500);
    selection.toggle(9, 1000);
    // The predicate names what stays, so 8 goes together with its 500 and the 1000 of 9 remains.
    selection.keepOnly([](int id) { return id != 8; });
    EXPECT_FALSE(selection.contains(8));
    EXPECT_EQ(selection.total(), 1000);
    selection.clear();
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(selection.total(), 0);
}

}  // namespace
