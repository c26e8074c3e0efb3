// Level-up, synthesis and selling as stored changes: what each stores, and that a failure at any
// write leaves the database and every manager as they were.

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "Work/WorkCommon.h"
#include "WorkTest.h"

namespace {

using SkillLevels = std::vector<std::pair<int, int>>;  // m_skill_id, level

// Keys of the two deed counters watched here: coins earned and level-ups done.
constexpr int kRecordCoin = MDataTableMissionManager::MISSION_TYPE_COIN;
constexpr int kRecordLevelUp = MDataTableMissionManager::MISSION_TYPE_LEVEL_UP;

IDataTableCharacterManager* characters() {
    return IDataTableCharacterManager::getInstance();
}
IDataTableUserManager* user() {
    return IDataTableUserManager::getInstance();
}

// Drops the row ids and sorts by skill id, so that comparisons do not depend on how the rows were
// stored. Expected lists must therefore be written in ascending skill id.
SkillLevels levelsOf(const std::vector<IDataTableCharacter::Skill>& skills) {
    SkillLevels out;
    for (const auto& s : skills) out.emplace_back(s.m_skill_id, s.level);
    std::sort(out.begin(), out.end());
    return out;
}

// Fixture for the growth actions. setLeader stores a single character, and keep then builds the
// list of skills a player would retain from what is stored, so it has to be called after the
// seeding.
class GrowthTransactionTest : public WorkTest {
protected:
    // Character 1 (kind 9001, rarity 3) leads slot 1 with the given skills (rows 1, 2, ...).
    static void setLeader(int level, int grade, const SkillLevels& skills) {
        std::vector<Skill> rows;
        // The row id is taken from the size before the insert, which numbers the rows 1, 2, 3 in
        // the order given.
        for (const auto& [skillId, skillLevel] : skills)
            rows.push_back({static_cast<int>(rows.size()) + 1, 1, skillId, skillLevel});
        setCharacters({{1, 9001, level, 1, 0, true, grade, 0}}, rows);
    }

    // Returns the stored rows themselves, with their row ids and levels, because the level-up
    // takes rows and not bare skill ids. An id that character 1 does not own is skipped silently.
    static std::vector<Skill> keep(const std::vector<int>& skillIds) {
        std::vector<Skill> kept;
        for (const Skill& s : skillsOf(1))
            if (std::find(skillIds.begin(), skillIds.end(), s.m_skill_id) != skillIds.end())
                kept.push_back(s);
        return kept;
    }
};

// One level-up: the state before it, the skill ids the player keeps, and the state expected after
// it. A stored skill missing from kept is one the player discarded.
struct LvupCase {
    const char* name;
    int level, grade;
    bool gradeUp;
    SkillLevels stored;
    std::vector<int> kept;
    int expectedLevel, expectedGrade;
    SkillLevels expectedSkills;
};

TEST_F(GrowthTransactionTest, LevelUpStoresTheLevelAndTheSkillItTeaches) {
    // Three kept skills fill the list in this data. Keeping 4 and 10 leaves room, so level 2
    // teaches 12; keeping 4, 10 and 11 leaves none, so nothing is learned and, at level 3, skill
    // 10 does not rise either.
    const LvupCase cases[] = {
        {"learns the skill of the new level",
         1,
         0,
         false,
         {{10, 1}, {11, 1}},
         {10, 11},
         2,
         0,
         {{10, 1}, {11, 1}, {12, 1}}},
        {"raises a skill it owns", 2, 0, false, {{10, 2}, {11, 1}}, {10, 11}, 3, 0, {{10, 3}, {11, 1}}},
        {"discarding an old skill makes room",
         1,
         0,
         false,
         {{4, 1}, {10, 1}, {11, 1}},
         {4, 10},
         2,
         0,
         {{4, 1}, {10, 1}, {12, 1}}},
        {"discarding the new skill learns nothing",
         1,
         0,
         false,
         {{4, 1}, {10, 1}, {11, 1}},
         {4, 10, 11},
         2,
         0,
         {{4, 1}, {10, 1}, {11, 1}}},
        {"a full list raises no owned skill",
         2,
         0,
         false,
         {{4, 1}, {10, 1}, {11, 1}},
         {4, 10, 11},
         3,
         0,
         {{4, 1}, {10, 1}, {11, 1}}},
        {"a level that teaches nothing", 3, 0, false, {{10, 1}}, {10}, 4, 0, {{10, 1}}},
        {"a grade-up raises level and grade", 20, 0, true, {{10, 1}}, {10}, 21, 1, {{10, 1}, {13, 1}}},
    };
    for (const LvupCase& c : cases) {
        SCOPED_TRACE(c.name);
        setLeader(c.level, c.grade, c.stored);
        setCoinsAndDiamonds(1000, 0);
        // The deed counters are not reset between cases, so each case compares with the values
        // just before its own level-up.
        const int levelUps = recordCount(kRecordLevelUp);
        const int coinsEarned = recordCount(kRecordCoin);

        // Any value other than 0 means that the level-up was stored.
        EXPECT_NE(WorkCommon::characterLvup(1, 120, c.gradeUp, keep(c.kept)), 0);

        const Character* after = characters()->getCharacterByIId(1);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->level, c.expectedLevel);
        EXPECT_EQ(after->grade, c.expectedGrade);
        EXPECT_EQ(levelsOf(skillsOf(1)), c.expectedSkills);
        // 1000 - 120. Spending must not touch the counter of earned coins, which is why that one
        // is expected unchanged below.
        EXPECT_EQ(user()->getCoin(), 880);
        EXPECT_EQ(recordCount(kRecordLevelUp), levelUps + 1);
        EXPECT_EQ(recordCount(kRecordCoin), coinsEarned);
        EXPECT_EQ(userStateInMemory(), userStateInDatabase());
    }
}

// Walks through the steps around a level-up: price, check of the coins, decision on the grade-up,
// then the change itself.
TEST_F(GrowthTransactionTest, TheFirstGradeCapCostsFourTimesTheBasePrice) {
    setLeader(20, 0, {});
    setCoinsAndDiamonds(100000, 0);
    const int price = WorkCommon::calculateLvupPrice(20, 0, 3);
    ASSERT_EQ(price, 4 * WorkCommon::calculateNextExp(20, 0, 3));
    ASSERT_TRUE(WorkCommon::hasEnoughGold(price));
    // The cap of grade 0 is 20, so a character at level 20 has reached it and this step must raise
    // the grade along with the level.
    const bool gradeUp = 20 >= WorkCommon::getGradeLevelCap(0);

    EXPECT_NE(WorkCommon::characterLvup(1, price, gradeUp, {}), 0);
    EXPECT_EQ(user()->getCoin(), 100000 - price);
    EXPECT_EQ(characters()->getCharacterByIId(1)->level, 21);
    EXPECT_EQ(characters()->getCharacterByIId(1)->grade, 1);
    // Level 21 is below the next cap: the base price again.
    EXPECT_EQ(WorkCommon::calculateLvupPrice(21, 1, 3), WorkCommon::calculateNextExp(21, 0, 3));
}

TEST_F(GrowthTransactionTest, LevelUpIsAllOrNothing) {
    // The fullest path: coins, level, deed counter, a discarded skill and a learned one.
    setLeader(1, 0, {{4, 1}, {10, 1}, {11, 1}});
    setCoinsAndDiamonds(1000, 0);
    // keep runs inside the lambda, so each attempt reads the rows as they are stored at that
    // moment. A failed attempt must have restored them, or the next one would start from a
    // different list.
    const int writes = expectAllOrNothing([] {
        return WorkCommon::characterLvup(1, 120, false, keep({4, 10})) != 0;
    });
    EXPECT_EQ(writes, 5);
    // The last attempt goes through: 11 was discarded and 12 learned in its place.
    EXPECT_EQ(levelsOf(skillsOf(1)), (SkillLevels{{4, 1}, {10, 1}, {12, 1}}));
}

TEST_F(GrowthTransactionTest, AFailedLevelUpKeepsTheBattlesUnwrittenCoins) {
    setLeader(1, 0, {{4, 1}, {10, 1}, {11, 1}});
    setCoinsAndDiamonds(1000, 0);
    int stock = 40;
    // Stands in for the battle, which holds 40 coins not yet written. The first function reports
    // them and the second empties the stock once they are taken over.
    IDataTableUserManager::setCoinStockSource([&] { return stock; }, [&] { stock = 0; });
    // The flush of the stock is the first write; the level-up's own coin write fails.
    CoreDatabase::getInstance()->setFailingWrite(3);
    EXPECT_EQ(WorkCommon::characterLvup(1, 120, false, keep({4, 10})), 0);
    CoreDatabase::getInstance()->setFailingWrite(0);
    // 1000 + 40, with the price of 120 not taken. Rolling back the flush as well would lose the
    // coins, since the stock has already been emptied.
    EXPECT_EQ(user()->getCoin(), 1040) << "the held coins were written before the transaction";
    // Both functions refer to the local stock, so they must be removed before the test returns.
    // The checks above are EXPECTs, which do not leave the function early, so this line is reached
    // even when one of them fails.
    IDataTableUserManager::setCoinStockSource(nullptr, nullptr);
}

// Base 1 (kind 9001) with skills 10 at level 3 and the fixed skill; material 2 with 10 at
// level 3, 14 at level 2 and the fixed skill; character 3 stands by.
class SynthesisTest : public GrowthTransactionTest {
protected:
    // The parameters decide the limit break: whether the material is of the base's kind, and how
    // far the base has already come. Character 3 has its own skill so that a delete reaching too
    // far would show.
    void seed(int materialKind, int baseLimitUp) {
        setCharacters({{1, 9001, 30, 1, 0, true, 1, baseLimitUp},
                       {2, materialKind, 12, 0, 0, false, 0, 0},
                       {3, 9003, 5, 0, 0, false, 0, 0}},
                      {{1, 1, 10, 3},
                       {2, 1, kFixedSkill, 1},
                       {3, 2, 10, 3},
                       {4, 2, 14, 2},
                       {5, 2, kFixedSkill, 1},
                       {6, 3, 15, 1}});
    }
    // As the synthesis page merges them: 3 + 3 gives 11, the material's 14 is appended with its
    // own row and level, the material's fixed skill is skipped.
    static std::vector<Skill> merged() { return {{1, 1, 10, 11}, {2, 1, kFixedSkill, 1}, {4, 2, 14, 2}}; }
};

TEST_F(SynthesisTest, TheBaseTakesTheSkillsAndALimitBreakFromItsOwnKind) {
    struct Case {
        const char* name;
        int materialKind, limitUp, expectedLimitUp;
    };
    // A material of the base's kind raises limit_up by one, up to 3, so a base at 3 stays there
    // while the material is still used up. Another kind passes on its skills but leaves limit_up
    // at 0.
    const Case cases[] = {
        {"same kind", 9001, 0, 1},
        {"same kind at the top", 9001, 3, 3},
        {"another kind", 9002, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each synthesis consumes character 2, so the whole box has to be seeded again for every
        // case.
        seed(c.materialKind, c.limitUp);

        EXPECT_TRUE(WorkCommon::synthesizeCharacter(1, 2, merged()));

        const Character* base = characters()->getCharacterByIId(1);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->limit_up, c.expectedLimitUp);
        EXPECT_EQ(base->level, 30);
        // The taken-over skill starts at level 1 although the list shows 2.
        EXPECT_EQ(levelsOf(skillsOf(1)), (SkillLevels{{kFixedSkill, 1}, {10, 11}, {14, 1}}));
        EXPECT_FALSE(characters()->existCharacter(2));
        EXPECT_TRUE(skillsOf(2).empty());
        EXPECT_TRUE(characters()->existCharacter(3));
        EXPECT_EQ(levelsOf(skillsOf(3)), (SkillLevels{{15, 1}}));
        EXPECT_EQ(userStateInMemory(), userStateInDatabase());
    }
}

TEST_F(SynthesisTest, TheFixedSkillStaysAtLevelOneAndDiscardedSkillsGo) {
    seed(9002, 0);
    // The player discarded skill 10 and 14; a list showing the fixed skill higher is not believed.
    EXPECT_TRUE(WorkCommon::synthesizeCharacter(1, 2, {{2, 1, kFixedSkill, 3}}));
    // The list passed in is the complete new set: skill 10 is missing from it and is deleted, and
    // the fixed skill is stored at 1 although the list said 3.
    EXPECT_EQ(levelsOf(skillsOf(1)), (SkillLevels{{kFixedSkill, 1}}));
    EXPECT_FALSE(characters()->existCharacter(2));
}

TEST_F(SynthesisTest, SynthesisIsAllOrNothingAndReportsTheFailure) {
    seed(9001, 0);
    const int writes = expectAllOrNothing([] { return WorkCommon::synthesizeCharacter(1, 2, merged()); });
    // Two skill rows written, one added, the limit break, the material and its skills.
    EXPECT_EQ(writes, 6);
    // Each of the six failing attempts must log at least one error of its own.
    EXPECT_GE(errorCount("function:synthesizeCharacter"), writes);
}

TEST_F(SynthesisTest, AMissingMaterialStoresNothing) {
    seed(9001, 0);
    const std::string before = userStateInDatabase();
    // No character has id 99. The skills and the limit break meant for the base must not be stored
    // either, although the base itself exists.
    EXPECT_FALSE(WorkCommon::synthesizeCharacter(1, 99, merged()));
    EXPECT_EQ(userStateInDatabase(), before);
    EXPECT_EQ(userStateInMemory(), before);
}

class SellTest : public GrowthTransactionTest {
protected:
    void SetUp() override {
        GrowthTransactionTest::SetUp();
        // A failed ASSERT in the base SetUp only ends that function, and control still returns
        // here. Without this check the seeding would run on a setup that is not complete.
        if (HasFatalFailure()) return;
        setCharacters({{1, 9001, 30, 1, 0, true, 0, 0},
                       {2, 9002, 3, 0, 0, false, 0, 0},
                       {3, 9003, 12, 0, 0, false, 0, 0}},
                      {{1, 1, 10, 1}, {2, 2, 14, 1}, {3, 3, 15, 2}, {4, 3, 16, 1}});
        setCoinsAndDiamonds(1000, 0);
    }
    // Maps each character's instance id to its price: rarity 2 at level 3 gives 3000, and rarity 4
    // at level 12 gives 60000. Together they make kTotal, which the sale takes as a separate
    // argument.
    static std::unordered_map<int, int> selection() {
        return {{2, WorkCommon::calculateSellPrice(2, 3)}, {3, WorkCommon::calculateSellPrice(4, 12)}};
    }
    static constexpr int kTotal = 3000 + 60000;
};

TEST_F(SellTest, SoldCharactersGoWithTheirSkillsAndTheTotalIsPaid) {
    const int earned = recordCount(kRecordCoin);
    EXPECT_TRUE(WorkCommon::sellMonster(selection(), kTotal));
    EXPECT_FALSE(characters()->existCharacter(2));
    EXPECT_FALSE(characters()->existCharacter(3));
    EXPECT_TRUE(skillsOf(2).empty());
    EXPECT_TRUE(skillsOf(3).empty());
    EXPECT_EQ(levelsOf(skillsOf(1)), (SkillLevels{{10, 1}}));
    EXPECT_EQ(user()->getCoin(), 1000 + kTotal);
    // Unlike the price of a level-up, the proceeds of a sale do move the counter of earned coins,
    // by the full total.
    EXPECT_EQ(recordCount(kRecordCoin), earned + kTotal);
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(SellTest, AnEmptySaleChangesNothing) {
    const std::string before = userStateInMemory();
    // Selling nothing is a success and not an error, and it leaves even the counters alone.
    EXPECT_TRUE(WorkCommon::sellMonster({}, 0));
    EXPECT_EQ(userStateInMemory(), before);
    EXPECT_EQ(userStateInDatabase(), before);
}

TEST_F(SellTest, AtTheCoinCapTheCharactersAreStillSold) {
    const int cap = static_cast<int>(user()->getCoinCap());
    // Starts exactly at the cap, so none of the 63000 can be added. The sale still returns true,
    // the characters are gone and the coins stay at the cap.
    setCoinsAndDiamonds(cap, 0);
    EXPECT_TRUE(WorkCommon::sellMonster(selection(), kTotal));
    EXPECT_FALSE(characters()->existCharacter(2));
    EXPECT_FALSE(characters()->existCharacter(3));
    EXPECT_EQ(user()->getCoin(), cap);
}

TEST_F(SellTest, SellingIsAllOrNothing) {
    // Two characters of two rows each, the coin counter and the coins.
    EXPECT_EQ(expectAllOrNothing([] { return WorkCommon::sellMonster(selection(), kTotal); }), 6);
    // Only the leader is left after the attempt that succeeds.
    EXPECT_EQ(WorkCommon::getBoxCount(), 1);
}

}  // namespace
