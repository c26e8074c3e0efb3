// Coins and taps held by CountManager and written in batches, over real databases.
#include <gtest/gtest.h>

#include "CoinsFixture.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Work/WorkMission.h"

namespace {

// The mission type doubles as the m_mission_id of the i_record row, so one constant serves the SQL
// reads, WorkMission and the record manager.
constexpr int kCoinRecord = MDataTableMissionManager::MISSION_TYPE_COIN;
constexpr int kTapRecord = MDataTableMissionManager::MISSION_TYPE_TAP;

// Remembers the stored coins and both counters before each test, so expectations are written as
// differences and do not depend on what the fresh database starts with.
class CountManagerTest : public CoinsFixture {
protected:
    void SetUp() override {
        CoinsFixture::SetUp();
        startCoin_ = storedCoin();
        startCoinRecord_ = storedRecord(kCoinRecord);
        startTapRecord_ = storedRecord(kTapRecord);
    }
    void TearDown() override {
        // The bonus lives in a singleton that outlives the test; left set, it would raise the coin
        // cap for the tests that follow.
        BattleManager::getInstance()->coinCapBonus = 0;
        CoinsFixture::TearDown();
    }
    static CountManager* counts() { return CountManager::getInstance(); }
    static IDataTableUserManager* users() { return IDataTableUserManager::getInstance(); }
    static float cap() { return users()->getCoinCap(); }

    int startCoin_ = 0;
    int startCoinRecord_ = 0;
    int startTapRecord_ = 0;
};

TEST_F(CountManagerTest, FourHitsStayInTheStockAndTheFifthWritesThem) {
    for (int hit = 1; hit <= 4; ++hit) {
        counts()->stockCoin(10);
        EXPECT_EQ(counts()->getCoinStock(), 10 * hit);
        // The manager's figure includes the stock: after the third hit it reads 30 above the start
        // while the row in i_user is unchanged.
        EXPECT_EQ(users()->getCoin(), startCoin_ + 10 * hit) << "shown at once";
        EXPECT_EQ(storedCoin(), startCoin_) << "not stored before the fifth hit";
    }
    EXPECT_EQ(WorkMission::getMissionCount(kCoinRecord), startCoinRecord_ + 40) << "held coins count for missions";

    // The fifth hit is written together with the four held ones, 5 x 10 = 50, and both the stock
    // and its hit count go back to zero.
    counts()->stockCoin(10);
    EXPECT_EQ(counts()->getCoinStock(), 0);
    EXPECT_EQ(counts()->getCoinStockCount(), 0);
    EXPECT_EQ(storedCoin(), startCoin_ + 50);
    EXPECT_EQ(users()->getCoin(), startCoin_ + 50);
    EXPECT_EQ(storedRecord(kCoinRecord), startCoinRecord_ + 50);
}

// The expected value is the whole stock after the hit, not the amount added. With 980 stored, 15
// in stock and 10 more, the sum of 1005 passes the cap of 1000, so the stock becomes 1000 - 980 =
// 20. With 990 stored and 20 in stock the room is only 10, yet the stock stays at 20.
TEST_F(CountManagerTest, StockAfterHitStopsAtTheCapAndNeverShrinks) {
    struct Case {
        int held, stock, coins;
        float cap;
        int expected;
    };
    const Case cases[] = {
        {100, 0, 10, 1000.0f, 10},    // far below the cap
        {970, 10, 10, 1000.0f, 20},   // just below
        {980, 10, 10, 1000.0f, 20},   // reaching it exactly
        {980, 15, 10, 1000.0f, 20},   // crossing it: only the room left
        {1000, 0, 10, 1000.0f, 0},    // at the cap
        {990, 20, 10, 1000.0f, 20},   // the cap fell below what is held: nothing taken back
        {1005, 0, 10, 1000.0f, 0},    // stored above the cap: never a negative stock
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountManager::stockAfterHit(c.held, c.stock, c.coins, c.cap), c.expected)
            << c.held << " + " << c.stock << " + " << c.coins << " / " << c.cap;
}

TEST_F(CountManagerTest, HitsNearTheCapWriteExactlyTheCap) {
    const int capCoins = static_cast<int>(cap());
    execUser("UPDATE i_user SET coin = " + std::to_string(capCoins - 25));
    // Starting 25 below the cap, the third hit is cut from 30 to 25 and the fourth adds nothing.
    // Both still count as hits, so the fifth one triggers the write.
    const int expectedStock[] = {10, 20, 25, 25};
    for (int expected : expectedStock) {
        counts()->stockCoin(10);
        EXPECT_EQ(counts()->getCoinStock(), expected);
    }
    counts()->stockCoin(10);
    EXPECT_EQ(storedCoin(), capCoins);
    EXPECT_EQ(counts()->getCoinStock(), 0);

    // The party's coin-cap bonus raises the cap the stock is held to.
    BattleManager::getInstance()->coinCapBonus = 15;
    // The stored coins are already at the plain cap, so the only room is the bonus: of 100 coins,
    // 15 are held.
    counts()->stockCoin(100);
    EXPECT_EQ(counts()->getCoinStock(), 15);
}

// Taps use a larger batch than coins: ten are held and the eleventh writes all of them.
TEST_F(CountManagerTest, ElevenTapsWriteElevenToTheTapCounter) {
    for (int tap = 1; tap <= 10; ++tap) counts()->stockTap();
    EXPECT_EQ(counts()->getTapStock(), 10);
    EXPECT_EQ(storedRecord(kTapRecord), startTapRecord_);
    EXPECT_EQ(WorkMission::getMissionCount(kTapRecord), startTapRecord_ + 10) << "held taps count for missions";

    counts()->stockTap();
    EXPECT_EQ(counts()->getTapStock(), 0);
    EXPECT_EQ(storedRecord(kTapRecord), startTapRecord_ + 11);
    EXPECT_EQ(IDataTableRecordManager::getInstance()->getRecordCount(kTapRecord), startTapRecord_ + 11);
}

TEST_F(CountManagerTest, TheBackgroundFlushWritesWhatIsHeldAndSurvivesARestart) {
    // Three hits and four taps are both short of a full batch, so nothing is written until the
    // explicit updates below.
    for (int i = 0; i < 3; ++i) counts()->stockCoin(7);
    for (int i = 0; i < 4; ++i) counts()->stockTap();

    EXPECT_TRUE(counts()->updateCoin());
    EXPECT_TRUE(counts()->updateTap());
    EXPECT_EQ(counts()->getCoinStock(), 0);
    EXPECT_EQ(counts()->getCoinStockCount(), 0) << "the next batch counts five hits afresh";
    EXPECT_EQ(counts()->getTapStock(), 0);

    // Dropping the managers discards their memory, so the figures that follow can only come from
    // the database: 3 x 7 = 21 coins and 4 taps.
    deleteManagers();
    EXPECT_EQ(users()->getCoin(), startCoin_ + 21);
    EXPECT_EQ(IDataTableRecordManager::getInstance()->getRecordCount(kCoinRecord), startCoinRecord_ + 21);
    EXPECT_EQ(IDataTableRecordManager::getInstance()->getRecordCount(kTapRecord), startTapRecord_ + 4);

    // Nothing held: nothing changes.
    EXPECT_TRUE(counts()->updateCoin());
    EXPECT_TRUE(counts()->updateTap());
    EXPECT_EQ(storedCoin(), startCoin_ + 21);
}

// The flush writes the earned-coins counter, then the coins, then commits: a failure of any
// keeps the stock and leaves both counters as they were, so the retry counts the coins once.
TEST_F(CountManagerTest, AFailedCoinWriteKeepsTheStockAndCountsItOnce) {
    // 1 fails the write of the counter, 2 the write of the coins, and 0 lets both through but
    // refuses the commit.
    for (int failingWrite : {1, 2, 0}) {
        SCOPED_TRACE(failingWrite == 0 ? "refused commit" : "failing write " + std::to_string(failingWrite));
        // Read again in each round, because the round before ends with 60 more coins stored.
        const int coin = storedCoin();
        const int record = storedRecord(kCoinRecord);
        for (int i = 0; i < 4; ++i) counts()->stockCoin(10);
        CoreDatabase::getInstance()->setFailingWrite(failingWrite);
        CoreDatabase::getInstance()->setFailingCommit(failingWrite == 0 ? 1 : 0);
        counts()->stockCoin(10);
        // The failures are switched off before the checks, so that the retry further down can
        // succeed.
        CoreDatabase::getInstance()->setFailingWrite(0);
        CoreDatabase::getInstance()->setFailingCommit(0);

        EXPECT_EQ(counts()->getCoinStock(), 50);
        // The player still sees all five hits, although neither the coins nor the counter reached
        // the database.
        EXPECT_EQ(users()->getCoin(), coin + 50);
        EXPECT_EQ(storedCoin(), coin);
        EXPECT_EQ(storedRecord(kCoinRecord), record);
        EXPECT_EQ(IDataTableRecordManager::getInstance()->getRecordCount(kCoinRecord), record);

        // The retry does not wait for another five hits: the sixth one writes the 50 kept coins
        // and its own 10 at once.
        counts()->stockCoin(10);  // the next hit tries again
        EXPECT_EQ(counts()->getCoinStock(), 0);
        EXPECT_EQ(storedCoin(), coin + 60);
        EXPECT_EQ(storedRecord(kCoinRecord), record + 60);
        // The retry must also leave the managers' copies equal to the rows, with no trace of the
        // failed attempt.
        EXPECT_EQ(userStateInMemory(), userStateInDatabase());
    }
}

TEST_F(CountManagerTest, AFailedTapWriteKeepsTheTaps) {
    for (int i = 0; i < 10; ++i) counts()->stockTap();
    CoreDatabase::getInstance()->setFailingWrite(1);
    // The eleventh tap triggers the write that fails, so all eleven stay in stock and the twelfth
    // writes 12 in one go.
    counts()->stockTap();
    CoreDatabase::getInstance()->setFailingWrite(0);
    EXPECT_EQ(counts()->getTapStock(), 11);
    EXPECT_EQ(storedRecord(kTapRecord), startTapRecord_);

    counts()->stockTap();
    EXPECT_EQ(counts()->getTapStock(), 0);
    EXPECT_EQ(storedRecord(kTapRecord), startTapRecord_ + 12);
}

}  // namespace
