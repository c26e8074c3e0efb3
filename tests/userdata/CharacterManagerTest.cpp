/*
 * Tests how the player's owned characters are stored: party slots, leadership, growth and skills.
 * The tests start from the seeded player or write their own i_character rows, change them through
 * the manager singleton, and usually call deleteManagers() before asserting, so that the values
 * come from the database and not from memory. SQL run through execUser() goes past the manager,
 * which must then be dropped before it is asked again. Literal ids such as 1 or 6 are row ids
 * (i_character_id), while m_character_id tells the kind of character, and several rows may share
 * one kind.
 */
#include <string>
#include <vector>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "UserDataTest.h"

namespace {

using Character = IDataTableCharacter::Character;
using Skill = IDataTableCharacter::Skill;

IDataTableCharacterManager* characters() { return IDataTableCharacterManager::getInstance(); }

// Keeps the order of the list, so a single comparison checks both who is in it and how it is
// sorted.
std::vector<int> ids(const std::vector<Character>& list) {
    std::vector<int> out;
    for (const Character& c : list) out.push_back(c.i_character_id);
    return out;
}

class CharacterManagerTest : public UserDataTest {
protected:
    void SetUp() override {
        UserDataTest::SetUp();
        seed();
    }
    // A missing id records a failure and yields a shared default Character, so the test goes on
    // instead of dereferencing null. The reference comes from the manager's own pointer, so fetch
    // it again after deleteManagers().
    const Character& character(int iid) {
        const Character* c = characters()->getCharacterByIId(iid);
        EXPECT_NE(c, nullptr) << iid;
        static const Character none;
        return c ? *c : none;
    }
};

TEST_F(CharacterManagerTest, FirstFiveFillThePartyAndTheFirstLeads) {
    execUser("DELETE FROM i_character");
    deleteManagers();
    EXPECT_EQ(characters()->getPartyCount(), 1) << "an empty box still counts one slot";
    EXPECT_EQ(characters()->getLeaderCharacter(), nullptr);
    std::vector<int> newIds;
    // Seven insertions are two more than the party's five slots, so the last two must land on the
    // bench.
    for (int n = 0; n < 7; ++n) {
        int iid = 0;
        ASSERT_TRUE(characters()->insertCharacter(200 + n, &iid, 3));
        // The newest row has the highest id in this freshly emptied table, which lets max() find
        // it without relying on the returned iid.
        EXPECT_EQ(iid, queryInt("SELECT max(i_character_id) FROM i_character")) << "the inserted row's id";
        newIds.push_back(iid);
    }
    deleteManagers();
    // Slots count from 1 and 0 stands for the bench.
    const int expectedOrder[] = {1, 2, 3, 4, 5, 0, 0};
    for (int n = 0; n < 7; ++n) {
        const Character& c = character(newIds[n]);
        EXPECT_EQ(c.m_character_id, 200 + n);
        EXPECT_EQ(c.level, 3);
        EXPECT_EQ(c.character_order, expectedOrder[n]);
        EXPECT_EQ(c.is_leader, n == 0);
        // One sum checks three counters at once; it is zero when all of them are, as long as none
        // is negative.
        EXPECT_EQ(c.grade + c.arousal + c.limit_up, 0);
    }
    EXPECT_EQ(characters()->getPartyCount(), 5);
}

TEST_F(CharacterManagerTest, PartyAndBenchLists) {
    // The fourth value is the slot and the fifth the leader flag. Rows 3, 4 and 1 hold slots 1, 2
    // and 3 and row 4 leads from slot 2, so neither the party's order nor its leader can come out
    // right by following row order or slot 1.
    execUser(
        "DELETE FROM i_character; INSERT INTO i_character VALUES (1, 11, 1, 3, 0, 0, 0, 0), (2, 12, 1, 0, 0, 0, 0, 0),"
        "(3, 13, 1, 1, 0, 0, 0, 0), (4, 13, 1, 2, 1, 0, 0, 0), (5, 15, 1, 0, 0, 0, 0, 0)");
    deleteManagers();
    EXPECT_EQ(ids(characters()->getPartyCharacter()), (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(ids(characters()->getBenchCharacter()), (std::vector<int>{2, 5}));
    EXPECT_EQ(characters()->getPartyCount(), 3);
    ASSERT_NE(characters()->getLeaderCharacter(), nullptr);
    EXPECT_EQ(characters()->getLeaderCharacter()->i_character_id, 4);
    // This lookup goes by kind, and rows 3 and 4 are both of kind 13.
    EXPECT_EQ(characters()->getCharacter(13)->i_character_id, 3) << "first owned of that kind";
    EXPECT_EQ(characters()->getCharacter(99), nullptr);
    Character copy;
    EXPECT_TRUE(characters()->selectCharacter(5, &copy));
    EXPECT_EQ(copy.m_character_id, 15);
    EXPECT_FALSE(characters()->selectCharacter(9, &copy));
    EXPECT_FALSE(characters()->existCharacter(9));
}

TEST_F(CharacterManagerTest, ExchangingSlotsMovesTheLeadership) {
    struct Case {
        const char* name;
        int partyMember, benchCharacter, expectedLeader;
    };
    // In the seeded data row 1 leads and row 6 sits on the bench. The newcomer takes over the
    // leadership only when it replaces the leader; when row 3 leaves, row 1 keeps it.
    const Case cases[] = {
        {"the leader leaves for the bench", 1, 6, 6},
        {"another member leaves", 3, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        // Copied before the exchange, because afterwards the leaving member's own slot is 0.
        const int slot = character(c.partyMember).character_order;
        ASSERT_TRUE(characters()->changeCharacterOrder(c.partyMember, c.benchCharacter));
        deleteManagers();
        EXPECT_EQ(character(c.benchCharacter).character_order, slot);
        EXPECT_EQ(character(c.partyMember).character_order, 0);
        EXPECT_EQ(characters()->getLeaderCharacter()->i_character_id, c.expectedLeader);
        // Counts flags in the table itself, since getLeaderCharacter() returns one row and would
        // not reveal a second flag left behind.
        EXPECT_EQ(queryInt("SELECT count(*) FROM i_character WHERE is_leader != 0"), 1);
    }
}

TEST_F(CharacterManagerTest, LeaderChange) {
    // Loads the manager first, so that nothing done while loading falls into the write count
    // restarted on the next line.
    characters();
    CoreDatabase::getInstance()->setFailingWrite(0);
    EXPECT_FALSE(characters()->changeLeader(1)) << "already leads";
    EXPECT_FALSE(characters()->changeLeader(99)) << "not owned";
    EXPECT_EQ(CoreDatabase::getInstance()->getWriteCount(), 0);
    ASSERT_TRUE(characters()->changeLeader(3));
    deleteManagers();
    EXPECT_FALSE(character(1).is_leader);
    EXPECT_TRUE(character(3).is_leader);
    EXPECT_EQ(queryInt("SELECT count(*) FROM i_character WHERE is_leader != 0"), 1);
}

// A failed second write undoes the first one and leaves the database usable.
TEST_F(CharacterManagerTest, PartyTransactionsRollBack) {
    struct Case {
        const char* name;
        bool (*change)();
    };
    const Case cases[] = {
        {"slot exchange", [] { return characters()->changeCharacterOrder(1, 6); }},
        {"leader change", [] { return characters()->changeLeader(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed();
        // Reading the managers also loads them, so writes made by loading come before the fault is
        // set and do not shift which write is number 2.
        const std::string before = snapshot();
        CoreDatabase::getInstance()->setFailingWrite(2);
        EXPECT_FALSE(c.change());
        // Exactly two means the first write went through, the second was the one refused, and no
        // further write was tried.
        EXPECT_EQ(CoreDatabase::getInstance()->getWriteCount(), 2);
        // Memory is compared first, because reloadedSnapshot() drops the managers and with them
        // the state that the failed call left.
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(reloadedSnapshot(), before);
        // Only write number 2 was set to fail, so this later one must succeed and still be there
        // after a reload.
        ASSERT_TRUE(characters()->plusLimit(3));
        deleteManagers();
        EXPECT_EQ(character(3).limit_up, 1) << "no transaction left open";
    }
}

TEST_F(CharacterManagerTest, GrowthOperations) {
    auto* records = IDataTableRecordManager::getInstance();
    const int levelUps = records->getRecordCount(MDataTableMissionManager::MISSION_TYPE_LEVEL_UP);
    ASSERT_TRUE(characters()->levelupCharacter(1, true));
    ASSERT_TRUE(characters()->levelupCharacter(1, false));
    // All four calls return true although the stored value ends at 3, so a call at the maximum
    // succeeds without raising anything.
    for (int n = 0; n < 4; ++n) ASSERT_TRUE(characters()->plusLimit(2));
    EXPECT_FALSE(characters()->plusLimit(99));
    EXPECT_FALSE(characters()->levelupCharacter(99, false));
    deleteManagers();
    EXPECT_EQ(character(1).level, 12);
    EXPECT_EQ(character(1).grade, 2);
    EXPECT_EQ(character(2).limit_up, 3);
    // The manager is fetched anew because deleteManagers() ended the life of the one behind
    // records. The refused level-up of character 99 must not count, which leaves a rise of exactly
    // 2.
    EXPECT_EQ(IDataTableRecordManager::getInstance()->getRecordCount(MDataTableMissionManager::MISSION_TYPE_LEVEL_UP),
              levelUps + 2);

    ASSERT_TRUE(characters()->resetAllCharacterLevel());
    // The loop checks the manager's memory and the query after it checks the stored rows.
    for (const Character& c : characters()->getCharacterVector()) EXPECT_EQ(c.level, 1);
    EXPECT_EQ(queryInt("SELECT count(*) FROM i_character WHERE level != 1"), 0);
}

TEST_F(CharacterManagerTest, SkillsFollowTheirCharacter) {
    ASSERT_TRUE(characters()->insertCharacterSkill(2, 1003));
    ASSERT_TRUE(characters()->levelupSkill(1, 1002));
    EXPECT_FALSE(characters()->levelupSkill(1, 9999));
    deleteManagers();

    Skill skill;
    characters()->selectCharacterSkill(1, 1002, skill);
    EXPECT_EQ(skill.level, 4);
    characters()->selectCharacterSkill(2, 1003, skill);
    EXPECT_EQ(skill.level, 1);
    EXPECT_GT(skill.i_character_skill_id, 0);
    Skill untouched;
    // The lookup returns nothing to test, so a preset value of 77 shows whether the out parameter
    // was touched.
    untouched.level = 77;
    characters()->selectCharacterSkill(3, 1001, untouched);
    EXPECT_EQ(untouched.level, 77) << "left as it was without such a skill";

    // skill still holds character 2's row for 1003 from the last successful lookup, including its
    // row id, so passing it back changes that row.
    skill.level = 9;
    ASSERT_TRUE(characters()->updateCharacterSkill(skill));
    std::vector<Skill> ofTwo;
    characters()->selectCharacterSkill(2, ofTwo);
    ASSERT_EQ(ofTwo.size(), 2u);
    EXPECT_EQ(ofTwo[0].m_skill_id, 1001) << "table order";
    EXPECT_EQ(ofTwo[1].level, 9);

    // Skills are deleted by their own row id, not by m_skill_id, which several characters may
    // share.
    ASSERT_TRUE(characters()->deleteSkill(ofTwo[0].i_character_skill_id));
    ASSERT_TRUE(characters()->deleteCharacter(1));
    deleteManagers();
    EXPECT_FALSE(characters()->existCharacter(1));
    std::vector<Skill> remaining;
    characters()->selectCharacterSkill(1, remaining);
    characters()->selectCharacterSkill(2, remaining);
    // Character 1 is gone along with its skills and character 2 has lost 1001, so only its 1003
    // may be left.
    ASSERT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining[0].m_skill_id, 1003);
}

}  // namespace
