/*
 * Prepares a known database for the rule tests and proves that an operation stores everything or
 * nothing. SetUp adds three fixture characters to the master data, and the helpers replace user
 * rows through SQL. The check for all or nothing refuses a commit first, then fails the first
 * write, the second and so on until the operation gets through, comparing the state in memory with
 * the database around each try. The failure settings and the sources for random numbers, coins and
 * box bonus are shared by the whole process, so TearDown puts them back.
 */
#include "WorkTest.h"

#include <random>
#include <sstream>

#include "Common/Random.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Work/WorkCommon.h"
#include "Work/WorkGacha.h"

namespace {

// The ids start at 9001 so that tests can name these characters directly. The stats are chosen for
// easy sums, 1000, 2000 and 1500. Character 9001 lists skill 10 twice, at levels 1 and 3, and the
// others have one skill each.
const char* const kFixtureMaster = R"sql(
INSERT INTO m_character (id, number, element, name, text, ssplayer_id, change_parts_id, hp, attack, defense, speed, rarity) VALUES
(9001, 9001, 1, 'Fixture Three', '', 0, 0, 600, 250, 150, 1.0, 3),
(9002, 9002, 1, 'Fixture Two', '', 0, 0, 1200, 500, 300, 1.0, 2),
(9003, 9003, 1, 'Fixture Four', '', 0, 0, 900, 375, 225, 1.0, 4);
INSERT INTO m_character_skill (m_character_id, m_skill_id, level) VALUES
(9001, 10, 1), (9001, 11, 1), (9001, 12, 2), (9001, 10, 3), (9001, 13, 21),
(9002, 14, 1),
(9003, 15, 1);
UPDATE m_common_param SET value = 3.0 WHERE id = 21;
UPDATE m_common_param SET value = 4.0 WHERE id = 20;
)sql";

}  // namespace

void WorkTest::SetUp() {
    GameDataFixture::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so without this check the
    // inserts would run on a fixture that is not ready.
    if (HasFatalFailure()) return;
    execMaster(kFixtureMaster);
}

// These settings outlive the test object, so a test that left one in place would change the tests
// after it. They are cleared before the base fixture closes down.
void WorkTest::TearDown() {
    Random::setArc4Source({});
    WorkGacha::setPartyJoinHandler({});
    WorkCommon::setBoxCapacityBonusSource({});
    IDataTableUserManager::setCoinStockSource({}, {});
    CoreDatabase::getInstance()->setFailingWrite(0);
    GameDataFixture::TearDown();
}

// Replaces all characters and skills of the user, so an empty skill list also removes those the
// earlier characters had. The ids are taken as given, and a skill refers to its character by
// i_character_id.
void WorkTest::setCharacters(const std::vector<Character>& characters, const std::vector<Skill>& skills) {
    std::ostringstream sql;
    sql << "DELETE FROM i_character; DELETE FROM i_character_skill;";
    for (const Character& c : characters) {
        sql << "INSERT INTO i_character (i_character_id, m_character_id, level, character_order, is_leader, "
               "arousal, "
               "grade, limit_up) VALUES ("
            << c.i_character_id << ',' << c.m_character_id << ',' << c.level << ',' << c.character_order
            << ',' << (c.is_leader ? 1 : 0) << ',' << c.arousal << ',' << c.grade << ',' << c.limit_up
            << ");";
    }
    for (const Skill& s : skills) {
        sql << "INSERT INTO i_character_skill (i_character_skill_id, i_character_id, m_skill_id, level) "
               "VALUES ("
            << s.i_character_skill_id << ',' << s.i_character_id << ',' << s.m_skill_id << ',' << s.level
            << ");";
    }
    execUser(sql.str());
}

void WorkTest::setCoinsAndDiamonds(int coin, int diamond) {
    execUser("UPDATE i_user SET coin = " + std::to_string(coin) + ", diamond = " + std::to_string(diamond) +
             ";");
}

// The generator lives inside the lambda, which is mutable so that each call moves it on. The same
// seed gives the same sequence, since the standard fixes the output of mt19937. The source stays
// in place until TearDown.
void WorkTest::pinRandom(uint32_t seed) {
    Random::setArc4Source(
        [source = std::mt19937(seed)]() mutable { return static_cast<uint32_t>(source()); });
}

std::vector<WorkTest::Skill> WorkTest::skillsOf(int iid) {
    std::vector<Skill> skills;
    IDataTableCharacterManager::getInstance()->selectCharacterSkill(iid, skills);
    return skills;
}

int WorkTest::recordCount(int type) {
    return IDataTableRecordManager::getInstance()->getRecordCount(type);
}

// Returns the number of writes of the successful run, or -1 after a failure. An operation with
// three writes fails in rounds 1 to 3, goes through in round 4 and returns 3. Its changes from
// that last round stay in place.
int WorkTest::expectAllOrNothing(const std::function<bool()>& op,
                                 const std::function<void()>& beforeEachTry) {
    CoreDatabase* db = CoreDatabase::getInstance();
    {
        // Every write goes through and SQLite then refuses the COMMIT itself.
        SCOPED_TRACE("refused commit");
        if (beforeEachTry) beforeEachTry();
        const std::string memoryBefore = userStateInMemory();
        const std::string databaseBefore = userStateInDatabase();
        db->setFailingCommit(1);
        const bool result = op();
        db->setFailingCommit(0);
        EXPECT_FALSE(result);
        EXPECT_EQ(userStateInMemory(), memoryBefore);
        EXPECT_EQ(userStateInDatabase(), databaseBefore);
        // Stops at the first failure, as later rounds would start from a damaged state and repeat
        // the same message. It also reacts to failures recorded earlier in the test.
        if (::testing::Test::HasFailure()) return -1;
    }
    constexpr int kMaxWrites = 500;
    for (int failing = 1; failing <= kMaxWrites; ++failing) {
        SCOPED_TRACE("failing write " + std::to_string(failing));
        if (beforeEachTry) beforeEachTry();
        const std::string memoryBefore = userStateInMemory();
        const std::string databaseBefore = userStateInDatabase();
        // Memory and database must agree before the try, or the comparisons afterwards could not
        // tell which of them had moved.
        EXPECT_EQ(memoryBefore, databaseBefore);

        db->setFailingWrite(failing);
        const bool result = op();
        // Read before the setting is switched off below. Fewer writes than the chosen number mean
        // that the failure was never reached and the operation ran undisturbed.
        const bool hitFailure = db->getWriteCount() >= failing;
        db->setFailingWrite(0);

        if (!hitFailure) {
            EXPECT_TRUE(result);
            EXPECT_EQ(userStateInMemory(), userStateInDatabase());
            return failing - 1;
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(userStateInMemory(), memoryBefore);
        EXPECT_EQ(userStateInDatabase(), databaseBefore);
        if (::testing::Test::HasFailure()) return -1;
    }
    // Reached when round 500 still hits its failing write, so an operation may make at most 499
    // writes. The limit also ends the loop for an operation that never stops writing more.
    ADD_FAILURE() << "the operation never ran through";
    return -1;
}
