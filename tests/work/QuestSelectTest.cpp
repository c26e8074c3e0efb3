// What the quest select lists and what keeps a quest locked, over the shipped quests.
#include <gtest/gtest.h>

#include <set>

#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Work/QuestSelectRules.h"
#include "support/GameDataFixture.h"

namespace {

using Rules = QuestSelectRules;

MData::QuestCondition condition(int type, int value) {
    MData::QuestCondition c;
    c.condition_type = type;
    c.value = value;
    return c;
}

// Type 0 compares the number of item kinds, type 1 the arena points and type 2 asks for an item by
// id. Both minimums are inclusive: 8 kinds meet a value of 8, and 499 points fail 500. The mixed
// pair appears in both orders so that neither the first nor the last condition alone can decide.
TEST(QuestSelectRules, AQuestIsLockedAsSoonAsOneConditionFails) {
    Rules::Holdings holdings;
    holdings.itemKinds = 8;
    holdings.arenaPoints = 499;
    holdings.ownsItem = [](int id) { return id == 9; };
    const struct {
        std::vector<MData::QuestCondition> conditions;
        bool locked;
    } cases[] = {
        {{}, false},
        {{condition(0, 8)}, false},
        {{condition(0, 9)}, true},
        {{condition(1, 499)}, false},
        {{condition(1, 500)}, true},
        {{condition(2, 9)}, false},
        {{condition(2, 32)}, true},
        {{condition(1, 500), condition(2, 9)}, true},
        {{condition(2, 9), condition(1, 500)}, true},
        {{condition(7, 1000)}, false},  // an unknown kind is always met
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Rules::isLocked(cases[i].conditions, holdings), cases[i].locked) << i;
}

// The total comes first, then the number owned: 1 of 3 is 33.3 and shows 33. A total of 0 gives 0
// instead of a division by zero.
TEST(QuestSelectRules, TheCollectedShareRoundsDownAndAQuestWithoutDropsShowsNone) {
    EXPECT_EQ(Rules::collectedPercent(4, 3), 75);
    EXPECT_EQ(Rules::collectedPercent(3, 1), 33);
    EXPECT_EQ(Rules::collectedPercent(4, 4), 100);
    EXPECT_EQ(Rules::collectedPercent(0, 0), 0);
}

class QuestSelectTest : public GameDataFixture {};

TEST_F(QuestSelectTest, TheMainTabListsTheQuestsReachedAndTheSpecialTabEverySpecialQuest) {
    // Quests 1, 2 and 30-less data: 1 cleared, 2 reached; three of quest 1's four drops owned.
    execUser("DELETE FROM i_quest; INSERT INTO i_quest (m_quest_id, floor_clear_count, clear_status) VALUES "
             "(1, 4, 2), (2, 3, 1); DELETE FROM i_item; INSERT INTO i_item (m_item_id, count) VALUES (3, 1), (4, 5), (5, 1)");
    const std::vector<Rules::QuestData> main = Rules::getDataList(Rules::kKindNormal);
    ASSERT_EQ(main.size(), 2u) << "a quest never reached is not listed";
    EXPECT_EQ(main[0].questId, 2) << "highest id first";
    EXPECT_FALSE(main[0].cleared);
    EXPECT_EQ(main[0].percent, 0);
    EXPECT_EQ(main[1].questId, 1);
    // A clear_status of 2 reads as cleared, while quest 2 with status 1 is merely reached.
    EXPECT_TRUE(main[1].cleared);
    // Item 4 is held five times but counts once, so three of four drops make 75.
    EXPECT_EQ(main[1].percent, 75);
    EXPECT_FALSE(main[1].locked);
    EXPECT_EQ(main[1].backgroundNumber, 1);

    // The quest table still holds rows for 1 and 2 alone, so quests 10 and 9 appear without a row
    // of their own.
    const std::vector<Rules::QuestData> special = Rules::getDataList(Rules::kKindSpecial);
    ASSERT_EQ(special.size(), 2u) << "special quests are listed never played";
    EXPECT_EQ(special[0].questId, 10);
    EXPECT_EQ(special[1].questId, 9);
    for (const auto& row : special) {
        EXPECT_FALSE(row.cleared);
        EXPECT_TRUE(row.locked);
        EXPECT_FALSE(row.conditions.empty());
    }

    // Quest 9 wants eight kinds of items and item 9.
    execUser("DELETE FROM i_item; INSERT INTO i_item (m_item_id, count) VALUES "
             "(3, 1), (4, 1), (5, 1), (6, 1), (7, 1), (8, 1), (10, 1), (11, 1)");
    // Index 1 is quest 9, since the higher id 10 sorts first. The item count is met here, so the
    // lock hangs on the missing item 9 alone.
    EXPECT_TRUE(Rules::getDataList(Rules::kKindSpecial)[1].locked) << "eight kinds, but not item 9";
    execUser("INSERT INTO i_item (m_item_id, count) VALUES (9, 1)");
    // The list is built anew after the insert; a list fetched earlier would still carry the old
    // lock.
    EXPECT_FALSE(Rules::getDataList(Rules::kKindSpecial)[1].locked);
}

}  // namespace
