// The rules behind the character screens, as tables of cases.
#include <gtest/gtest.h>

#include "Work/CharacterViewRules.h"

namespace {

using Rules = CharacterViewRules;

TEST(CharacterViewRulesTest, LevelCapGridAndUseCount) {
    // Each grade adds 20 levels to the cap, so grade 2 would allow 60; with a maximum of 50 the
    // lower value is shown.
    EXPECT_EQ(Rules::shownLevelCap(0, 50), 20);
    EXPECT_EQ(Rules::shownLevelCap(2, 50), 50) << "the maximum level bounds the grade cap";
    // A bench of five gives two rows; the second holds one icon.
    EXPECT_EQ(Rules::gridRowCount(0), 0);
    EXPECT_EQ(Rules::gridRowCount(4), 1);
    EXPECT_EQ(Rules::gridRowCount(5), 2);
    // 640 wide, 120 icons: gaps of 32.
    EXPECT_FLOAT_EQ(Rules::gridIconX(0, 120.0f, 640.0f), 32.0f);
    // Four icons take 480 of the 640, and the remaining 160 is split into five gaps. Index 3
    // therefore starts at 32 + 3 * (120 + 32) = 488.
    EXPECT_FLOAT_EQ(Rules::gridIconX(3, 120.0f, 640.0f), 488.0f);
    // Growth is linear in the base: each level adds half of 10, so level 4 gives 10 + 3 * 5 = 25
    // and not 10 * 1.5^3. A base of -1 shows the infinity sign whatever the level.
    const struct {
        int base, level;
        const char* shown;
    } uses[] = {{10, 1, "10"}, {10, 2, "15"}, {10, 4, "25"}, {-1, 1, "∞"}, {-1, 7, "∞"}};
    for (const auto& u : uses) EXPECT_EQ(Rules::useCountText(u.base, u.level, 1.5f), u.shown) << u.base << " " << u.level;
}

TEST(CharacterViewRulesTest, LearnRowsGoByLevelSkillFirstAndSkipLevelZero) {
    std::vector<MData::CharacterSkill> skills = {{1, 500, 0}, {1, 502, 10}, {1, 501, 5}};
    std::vector<MData::CharacterAbility> abilities = {{1, 1, 7, 10, 10, 0}, {2, 1, 8, 5, 3, 0}, {3, 1, 9, 5, 30, 0}};
    const auto rows = Rules::mergeLearnRows(skills, abilities);
    // A skill row carries its skill id, an ability row its position in the input list. By level:
    // ability 1 at 3, skill 501 at 5, skill 502 before ability 0 at 10, ability 2 at 30.
    const std::vector<std::pair<bool, int>> expected = {{true, 1}, {false, 501}, {false, 502}, {true, 0}, {true, 2}};
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].isAbility, expected[i].first) << i;
        EXPECT_EQ(rows[i].id, expected[i].second) << i;
    }
    EXPECT_TRUE(Rules::mergeLearnRows({{1, 500, 0}}, {}).empty()) << "only a level-0 skill: nothing to list";
}

TEST(CharacterViewRulesTest, DiscardListAndPendingChanges) {
    const std::vector<Rules::Skill> five = {{1, 1, 11, 1}, {2, 1, 12, 1}, {3, 1, 13, 1}, {4, 1, 14, 1}, {5, 1, 15, 1}};
    EXPECT_TRUE(Rules::needsDiscardList(five, 16, 5.0f)) << "a new skill with the slots full";
    EXPECT_FALSE(Rules::needsDiscardList(five, 13, 5.0f)) << "a skill already owned only rises";
    EXPECT_FALSE(Rules::needsDiscardList(five, 0, 5.0f)) << "the level teaches nothing";
    // Six entries are offered here. Dropping 16 leaves the five old skills; dropping 12 also
    // leaves five, but one is the placeholder, so only four stored skills remain.
    std::vector<Rules::Skill> offered = five;
    offered.push_back(Rules::placeholderSkill(16));
    EXPECT_EQ(Rules::withoutSelected(offered, {16}).size(), 5u);
    EXPECT_EQ(Rules::withoutPlaceholders(Rules::withoutSelected(offered, {12})).size(), 4u)
        << "discarding an old skill keeps four stored ones; the new one is learned by the level-up";
    // One change names two characters, and either of them counts as named.
    const std::vector<Rules::PendingChange> pending = {{3, 7}};
    EXPECT_TRUE(Rules::isNamedByPendingChange(pending, 3));
    EXPECT_TRUE(Rules::isNamedByPendingChange(pending, 7));
    EXPECT_FALSE(Rules::isNamedByPendingChange(pending, 4));
}

}  // namespace
