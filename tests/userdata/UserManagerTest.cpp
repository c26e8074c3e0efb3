/*
 * Tests changes to the player's own row: coins and diamonds within their caps, login days and
 * their bonus, account texts, and what happens when the row is missing. Tables of cases set the
 * row by SQL, drop the managers, make a change through the user manager and check it in memory,
 * after a reload, or both. Coins may also wait in a stock outside the row and a bonus may raise
 * the coin cap; both are supplied by functions that a test installs and the base TearDown()
 * removes. These tests use the row from the build script, not the seeded player.
 */
#include <cstdlib>
#include <ctime>
#include <string>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "UserDataTest.h"

namespace {

using Mission = MDataTableMissionManager;

IDataTableUserManager* users() { return IDataTableUserManager::getInstance(); }
int coinRecord() { return IDataTableRecordManager::getInstance()->getRecordCount(Mission::MISSION_TYPE_COIN); }

class UserManagerTest : public UserDataTest {
protected:
    // The statement has no WHERE because i_user holds a single row. Dropping the managers makes
    // the next access load the new values.
    void setUser(int coin, int diamond) {
        execUser("UPDATE i_user SET coin = " + std::to_string(coin) + ", diamond = " + std::to_string(diamond));
        deleteManagers();
    }
};

// Caps of the fixture: 1000 coins (plus the party bonus), 500 diamonds.
struct CoinCase {
    const char* name;
    // The stock is added to the held coins before clamping, and capBonus is added to the cap of
    // 1000.
    int held, delta, stock, capBonus;
    int expectedCoin, expectedEarned;  // earned: the coins that reached the store
    bool stockEmptied;
};

TEST_F(UserManagerTest, CoinChangesStayWithinTheCap) {
    // For "stock and delta together clamp", 990 + 20 + 5 = 1015 is cut to 1000, so 10 coins count
    // as earned. With the party bonus the cap is 1200, and 1100 + 500 is cut to that, earning 100.
    // Clamping must not take coins away: 1200 - 100 stays at 1100 although the cap is back at
    // 1000.
    const CoinCase cases[] = {
        {"rise clamps to the cap", 950, 100, 0, 0, 1000, 50, true},
        {"loss at the cap", 1000, -30, 0, 0, 970, 0, true},
        {"rise at the cap writes nothing", 1000, 10, 0, 0, 1000, 0, false},
        {"loss below zero", 20, -50, 0, 0, 0, 0, true},
        {"battle stock is written", 100, 0, 50, 0, 150, 50, true},
        {"stock at the cap is kept", 1000, 0, 30, 0, 1000, 0, false},
        {"stock and delta together clamp", 990, 5, 20, 0, 1000, 10, true},
        {"party bonus raises the cap", 1100, 500, 0, 200, 1200, 100, true},
        {"a loss above a lowered cap stays above it", 1200, -100, 0, 0, 1100, 0, true},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        setUser(c.held, 0);
        int stock = c.stock;
        // Both functions refer to this round's stock variable, one to read it and one to empty it,
        // so each round has to install its own pair.
        IDataTableUserManager::setCoinStockSource([&stock] { return stock; }, [&stock] { stock = 0; });
        const int bonus = c.capBonus;
        IDataTableUserManager::setCoinCapBonusSource([bonus] { return bonus; });
        // The balance shown includes the stock even above the cap: 1000 held and 30 waiting give
        // 1030.
        EXPECT_EQ(users()->getCoin(), c.held + c.stock);
        const int earnedBefore = coinRecord();

        EXPECT_TRUE(users()->updateCoin(c.delta));
        EXPECT_EQ(users()->getUser()->coin, c.expectedCoin);
        // Only a gain moves the coin counter; the loss cases expect 0, not a negative change.
        EXPECT_EQ(coinRecord() - earnedBefore, c.expectedEarned);
        // A case that starts without stock expects it to remain 0 whatever its flag says, so
        // stockEmptied matters only where there was stock to take.
        EXPECT_EQ(stock == 0, c.stockEmptied || c.stock == 0);
        deleteManagers();
        EXPECT_EQ(users()->getUser()->coin, c.expectedCoin) << "stored";
        EXPECT_EQ(coinRecord() - earnedBefore, c.expectedEarned) << "stored";
    }
}

TEST_F(UserManagerTest, DiamondChangesStayWithinTheCap) {
    struct Case {
        const char* name;
        int held, delta, expected, writes;
    };
    // A rise at the cap still returns true but must cost no write, while 495 + 10 is cut to 500
    // and costs one.
    const Case cases[] = {
        {"loss at the cap", 500, -10, 490, 1},    {"rise at the cap writes nothing", 500, 10, 500, 0},
        {"loss below zero", 200, -500, 0, 1},     {"rise clamps to the cap", 495, 10, 500, 1},
        {"ordinary rise", 100, 50, 150, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUser(0, c.held);
        // Loads the user manager before the count restarts, so that loading is not counted as part
        // of the change.
        users();
        CoreDatabase::getInstance()->setFailingWrite(0);
        EXPECT_TRUE(users()->updateDiamond(c.delta));
        EXPECT_EQ(CoreDatabase::getInstance()->getWriteCount(), c.writes);
        EXPECT_EQ(users()->getDiamond(), c.expected);
        deleteManagers();
        EXPECT_EQ(users()->getDiamond(), c.expected) << "stored";
    }
}

// Local midnight decides, so the tests run in a zone nine hours east of UTC.
class LoginDayTest : public UserManagerTest {
protected:
    void SetUp() override {
        UserManagerTest::SetUp();
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        // Copied into a string because setenv() may invalidate the pointer that getenv() returned.
        if (hadTz_) savedTz_ = tz;
        // POSIX zone strings count hours west of UTC as positive, so -9 means nine hours east. The
        // string names no daylight saving.
        setenv("TZ", "JST-9", 1);
        // Makes the C library take up the changed variable.
        tzset();
    }
    void TearDown() override {
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            // A TZ that was not set must be removed again, since an empty value does not mean the
            // same as none.
            unsetenv("TZ");
        }
        tzset();
        UserManagerTest::TearDown();
    }
    // timegm() reads the fields as UTC, whatever TZ says, so nine hours are taken off to get the
    // moment a local clock shows them. Local midnight on 11 March 2024, for example, is 15:00 UTC
    // on 10 March. The struct counts years from 1900 and months from 0.
    static int jst(int year, int month, int day, int hour, int minute, int second) {
        tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        return static_cast<int>(timegm(&t)) - 9 * 3600;
    }
    void setLogin(int loginTime) {
        // Starts from a count of 5 and no bonus, so a counted login shows up as 6 and 1.
        execUser("UPDATE i_user SET login_count = 5, login_bonus = 0, login_time = " + std::to_string(loginTime));
        deleteManagers();
    }

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

TEST_F(LoginDayTest, ANewLocalCalendarDateCountsOnce) {
    struct Case {
        const char* name;
        int previous, now;
        bool counted;
    };
    // In the UTC case 8:30 and 9:30 local time are 23:30 and 0:30 UTC, so a comparison of UTC
    // dates would count wrongly. The logins one year apart share month and day, which a comparison
    // without the year would miss.
    const Case cases[] = {
        {"later the same day", jst(2024, 3, 10, 8, 0, 0), jst(2024, 3, 10, 23, 59, 59), false},
        {"one second past local midnight", jst(2024, 3, 10, 23, 59, 59), jst(2024, 3, 11, 0, 0, 0), true},
        {"UTC date changes, local date does not", jst(2024, 3, 10, 8, 30, 0), jst(2024, 3, 10, 9, 30, 0), false},
        {"exactly one year later", jst(2022, 6, 1, 12, 0, 0), jst(2023, 6, 1, 12, 0, 0), true},
        {"clock set back to an earlier day", jst(2024, 3, 11, 10, 0, 0), jst(2024, 3, 10, 10, 0, 0), false},
        {"the same second again", jst(2024, 3, 11, 10, 0, 0), jst(2024, 3, 11, 10, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLogin(c.previous);
        EXPECT_TRUE(users()->updateLoginTime(c.now));
        deleteManagers();
        const IData::UserTable* u = users()->getUser();
        // The new time is stored even when the day is not counted, also when the clock went back.
        EXPECT_EQ(u->login_time, c.now);
        EXPECT_EQ(u->login_count, c.counted ? 6 : 5);
        EXPECT_EQ(u->login_bonus, c.counted ? 1 : 0);
    }
}

TEST_F(LoginDayTest, TheBonusOfADayIsPaidOnce) {
    setLogin(jst(2024, 3, 9, 20, 0, 0));
    EXPECT_FALSE(users()->updateLoginBonus()) << "nothing armed yet";
    // The first login of the 10th raises the count from 5 to 6 and arms the bonus. The second one
    // that day changes neither, so the bonus can then be collected once, and the 22:00 login does
    // not arm it again.
    EXPECT_TRUE(users()->updateLoginTime(jst(2024, 3, 10, 7, 0, 0)));
    EXPECT_TRUE(users()->updateLoginTime(jst(2024, 3, 10, 19, 0, 0)));
    EXPECT_EQ(users()->getUser()->login_count, 6);
    EXPECT_TRUE(users()->updateLoginBonus());
    EXPECT_FALSE(users()->updateLoginBonus());
    EXPECT_TRUE(users()->updateLoginTime(jst(2024, 3, 10, 22, 0, 0)));
    EXPECT_FALSE(users()->updateLoginBonus()) << "a later login the same day arms nothing";
    deleteManagers();
    EXPECT_EQ(users()->getUser()->login_bonus, 0);
    EXPECT_EQ(users()->getUser()->login_count, 6);
}

TEST_F(UserManagerTest, AccountTextsAreStoredLiterally) {
    // Quotes, a semicolon, comment dashes, a parameter mark, a format code and a final backslash
    // would each alter a statement or format string they were pasted into. Both texts must come
    // back exactly as given.
    const std::string uuid = "a'b\"c; DROP TABLE i_user;--";
    const std::string password = "x' OR '1'='1 ?2 %d \\";
    ASSERT_TRUE(users()->updateRegisterInfo(uuid, password, 42));
    EXPECT_EQ(users()->getUser()->uuid, uuid);
    deleteManagers();
    const IData::UserTable* u = users()->getUser();
    ASSERT_NE(u, nullptr) << "i_user survived";
    EXPECT_EQ(u->uuid, uuid);
    EXPECT_EQ(u->password, password);
    EXPECT_EQ(u->dbid, 42);
    EXPECT_EQ(queryInt("SELECT count(*) FROM i_user"), 1);
}

TEST_F(UserManagerTest, TheBuildScriptStartsAnUnregisteredPlayer) {
    // No seed() here, so this is the row that the build script itself inserts.
    const IData::UserTable* u = users()->getUser();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->uuid, "0");
    EXPECT_GE(u->coin, 0);
    EXPECT_GE(u->diamond, 0);
}

TEST_F(UserManagerTest, WithoutAUserRowWritesFail) {
    execUser("DELETE FROM i_user");
    deleteManagers();
    // Without a row getUser() returns null, so callers have to check it, and each of the updates
    // below must report false.
    EXPECT_EQ(users()->getUser(), nullptr);
    EXPECT_FALSE(users()->updateCoin(10));
    EXPECT_FALSE(users()->updateDiamond(10));
    EXPECT_FALSE(users()->updateLoginTime(100));
    EXPECT_FALSE(users()->updateLastFeverTime(100));
}

}  // namespace
