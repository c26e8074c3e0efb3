// The mission rules over the shipped master data and a real user database.
#include <gtest/gtest.h>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Work/WorkMission.h"
#include "support/GameDataFixture.h"

namespace {

using Missions = MDataTableMissionManager;

// Runs the rules without a screen. Tests change the user database through SQL and compare it with
// the managers' memory.
class WorkMissionTest : public GameDataFixture {
protected:
    void TearDown() override {
        // The sources set by a test refer to its local variables, which are gone by now, so they
        // are removed before anything can call them again.
        IDataTableUserManager::setCoinStockSource(nullptr, nullptr);
        WorkMission::setTapStockSource(nullptr);
        GameDataFixture::TearDown();
    }
    static void setCount(int type, int count) {
        execUser("UPDATE i_record SET count = " + std::to_string(count) +
                 " WHERE m_mission_id = " + std::to_string(type));
    }
    static void claim(int stepId) {
        execUser("INSERT INTO i_mission (m_mission_detail_id) VALUES (" + std::to_string(stepId) + ")");
    }
    static int diamonds() { return queryInt("SELECT diamond FROM i_user", CoreDatabase::IDATA); }
    static bool claimedInDatabase(int stepId) {
        // Exactly one row counts as claimed, so a step marked twice would fail the check too.
        return queryInt(
                   "SELECT count(*) FROM i_mission WHERE m_mission_detail_id = " + std::to_string(stepId),
                   CoreDatabase::IDATA) == 1;
    }
};

// Shipped ladders used here: type 1 targets 10, 50, ... (step 1 pays 10, step 2 pays 20);
// type 2 starts at 1000 (step 8); type 3 is one step of target 0 (step 13, 100 diamonds);
// type 6 starts at 100 (step 26); the arena list starts type 9 at 1 (step 41).
TEST_F(WorkMissionTest, ClaimableStepsAreFoundPerList) {
    EXPECT_TRUE(WorkMission::existAchieveMission(Missions::TYPE_NORMAL)) << "the target-0 welcome step";
    EXPECT_FALSE(WorkMission::existAchieveMission(Missions::TYPE_ARENA));
    EXPECT_FALSE(WorkMission::existAchieveMission(Missions::TYPE_DAILY));

    // Step 13 has target 0 and would keep the normal list claimable at any count. With it and step
    // 1 claimed, the answer depends on step 2 and its target of 50.
    claim(13);
    claim(1);
    setCount(1, 49);
    EXPECT_FALSE(WorkMission::existAchieveMission(Missions::TYPE_NORMAL)) << "49 of 50";
    setCount(1, 50);
    EXPECT_TRUE(WorkMission::existAchieveMission(Missions::TYPE_NORMAL));

    // The normal counter is put back to 0 before type 9 reaches 1, so the two lists must give
    // opposite answers and neither may look at the other's types.
    setCount(1, 0);
    setCount(9, 1);
    EXPECT_FALSE(WorkMission::existAchieveMission(Missions::TYPE_NORMAL));
    EXPECT_TRUE(WorkMission::existAchieveMission(Missions::TYPE_ARENA));
    EXPECT_FALSE(WorkMission::existAchieveMission(Missions::TYPE_DAILY)) << "the daily list is always empty";
}

TEST_F(WorkMissionTest, CoinsAndTapsStillHeldCountBeforeTheyAreWritten) {
    // Without this the welcome step would make every check on the normal list true.
    claim(13);
    setCount(2, 990);
    setCount(6, 95);
    int coinStock = 9;
    int tapStock = 4;
    // The first function reports the coins held and the second empties them. Both refer to the
    // locals, so changing coinStock below takes effect at once.
    IDataTableUserManager::setCoinStockSource([&] { return coinStock; }, [&] { coinStock = 0; });
    WorkMission::setTapStockSource([&] { return tapStock; });
    // Stored and held add up to 990 + 9 = 999 coins and 95 + 4 = 99 taps, each one short of the
    // first target.
    EXPECT_EQ(WorkMission::getMissionCount(2), 999);
    EXPECT_EQ(WorkMission::getMissionCount(6), 99);
    EXPECT_FALSE(WorkMission::existAchieveMission(Missions::TYPE_NORMAL));

    coinStock = 10;
    EXPECT_TRUE(WorkMission::existAchieveMission(Missions::TYPE_NORMAL)) << "1000 coins with 10 held";
    // The coins go back to 0, leaving 990 of 1000, so the taps alone must make the next check
    // true.
    coinStock = 0;
    tapStock = 5;
    EXPECT_TRUE(WorkMission::existAchieveMission(Missions::TYPE_NORMAL)) << "100 taps with 5 held";
    EXPECT_EQ(WorkMission::getMissionCount(1), 0) << "other types add nothing";
}

TEST_F(WorkMissionTest, AClaimPaysTheStepAndMarksItInOneTransaction) {
    const int before = diamonds();
    ASSERT_TRUE(WorkMission::getMissionReward(13));
    EXPECT_EQ(diamonds(), before + 100);
    EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), before + 100);
    EXPECT_TRUE(claimedInDatabase(13));
    EXPECT_TRUE(IDataTableMissionManager::getInstance()->existMission(13));
    // The two state texts share one format, so a single comparison covers the balance and the
    // claim together.
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());

    // An unknown step must be refused before anything is written, leaving both states equal to
    // this snapshot.
    const std::string state = userStateInDatabase();
    EXPECT_FALSE(WorkMission::getMissionReward(9999)) << "no such step";
    EXPECT_EQ(userStateInDatabase(), state);
    EXPECT_EQ(userStateInMemory(), state);
}

TEST_F(WorkMissionTest, AFailingWriteLeavesDatabaseAndMemoryAsTheyWere) {
    CoreDatabase* db = CoreDatabase::getInstance();
    IDataTableRecordManager::getInstance();  // counters made before the first counted write
    int failing = 1;
    // Fails the first write, then the second, and so on, until a claim finishes without meeting
    // the failure. That round must pay and ends the loop. With two writes per claim, rounds 1 and
    // 2 fail and round 3 succeeds, so failing ends at 3; a third write in the claim would change
    // that number. The limit of 10 keeps the loop finite.
    for (; failing <= 10; ++failing) {
        SCOPED_TRACE("failing write " + std::to_string(failing));
        const std::string memory = userStateInMemory();
        const std::string database = userStateInDatabase();
        // Each round must start with both sides equal, so a leftover from the round before stops
        // the test here.
        ASSERT_EQ(memory, database);
        db->setFailingWrite(failing);
        const bool paid = WorkMission::getMissionReward(2);
        // The write count starts again with each setFailingWrite, so it tells whether this round's
        // claim got as far as the failing write.
        const bool failed = db->getWriteCount() >= failing;
        db->setFailingWrite(0);
        if (!failed) {
            EXPECT_TRUE(paid);
            break;
        }
        EXPECT_FALSE(paid);
        EXPECT_EQ(userStateInMemory(), memory);
        EXPECT_EQ(userStateInDatabase(), database);
        EXPECT_FALSE(IDataTableMissionManager::getInstance()->existMission(2));
    }
    EXPECT_EQ(failing, 3) << "the diamonds and the mark: two writes";
    EXPECT_TRUE(claimedInDatabase(2));
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(WorkMissionTest, ARefusedCommitPaysNothingAndLeavesTheStepOpen) {
    IDataTableRecordManager::getInstance();
    const std::string state = userStateInDatabase();
    // Here both writes go through and just the commit is refused, so memory must not be changed on
    // the strength of the writes alone.
    CoreDatabase::getInstance()->setFailingCommit(1);
    EXPECT_FALSE(WorkMission::getMissionReward(2));
    CoreDatabase::getInstance()->setFailingCommit(0);
    EXPECT_FALSE(IDataTableMissionManager::getInstance()->existMission(2));
    EXPECT_EQ(userStateInMemory(), state);
    EXPECT_EQ(userStateInDatabase(), state);
    // The same claim succeeds once commits work again, so the refused one must leave neither a
    // mark nor a half-open transaction in its way.
    EXPECT_TRUE(WorkMission::getMissionReward(2));
    EXPECT_TRUE(claimedInDatabase(2));
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

}  // namespace
