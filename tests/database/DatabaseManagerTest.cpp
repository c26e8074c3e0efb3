/*
 * Runs DatabaseManager::createDB through simulated launches and checks what each launch builds,
 * keeps, repairs or refuses. The fixture writes scrambled SQL scripts, createDB turns them into a
 * user database (IDATA) and a master database (MDATA), and the tests read back rows, the recorded
 * flag and version, and the captured error log. relaunch() drops the singletons while the files
 * stay in the test's directory, so a second createDB sees what the first left on disk. Files are
 * damaged or deleted after a relaunch, then another relaunch precedes the next createDB.
 */
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "Common/GameSecrets.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "Database/CoreDatabase.h"
#include "Database/DatabaseManager.h"
#include "DatabaseTestEnv.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"

namespace {

// Overwrites `length` bytes at `offset` with a pattern no page of a database holds.
void overwrite(const std::string& path, long offset, size_t length) {
    // Opening with in and out together keeps the existing bytes; out alone would empty the file
    // first. This mode also does not create a missing file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file << std::string(length, '\x5a');
}

// Reads the whole file as raw bytes, so two calls can be compared for size or for any changed
// byte. A file that cannot be opened reads as an empty string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Leaves exactly one row, so a test that later adds 'p' expects 2 rows if the file was kept and 1
// if it was built again.
const char* const kUserScript =
    "CREATE TABLE i_user (i_user_id INTEGER PRIMARY KEY, uuid TEXT);\n"
    "INSERT INTO i_user (uuid) VALUES ('0');\n";
// Fails on its last statement, after a table and a row were already made.
const char* const kBrokenScript =
    "CREATE TABLE half (a INTEGER);\n"
    "INSERT INTO half VALUES (1);\n"
    "INSERT INTO no_such_table VALUES (1);\n";

// The tag goes into the SQL text unescaped, so it must not contain a single quote.
std::string masterScript(const std::string& tag) {
    return "CREATE TABLE m_tag (name TEXT);\nINSERT INTO m_tag VALUES ('" + tag + "');\n";
}

// Puts the scripts in place for every test but builds nothing, so each test decides when the first
// launch happens. The helpers are public because the damage functions in MasterDamage call
// writeMaster from outside the class.
class DatabaseManagerTest : public DatabaseTestEnv {
public:
    // The base SetUp must come first, as it creates the directory the scripts are written to.
    void SetUp() override {
        DatabaseTestEnv::SetUp();
        writeUser(kUserScript);
        // Each language's script inserts its own tag, so masterTag() shows which of them ran.
        writeMaster("mdata7_en.sql", masterScript("en"));
        writeMaster("mdata7.sql", masterScript("ja"));
    }
    void writeUser(const std::string& sql) const {
        writeScript("idata7.sql", sql, GameSecrets::userScriptKey());
    }
    void writeMaster(const std::string& name, const std::string& sql) const {
        writeScript(name, sql, GameSecrets::masterScriptKey());
    }

    // Reads through the cipher, and an absent record counts as 0, meaning not built.
    static int userBuiltFlag() {
        return UserDefaultCipher::getIntValue(SettingsKeys::kUserDatabaseCreated, 0);
    }
    // The version is read straight from the settings, without the cipher used for the flag. With
    // nothing recorded it returns the default, "0.0".
    static std::string recordedVersion() {
        return engine::UserDefault::getInstance()->getStringForKey(SettingsKeys::kMasterVersion,
                                                                   SettingsKeys::kMasterVersionDefault);
    }
    static std::string masterTag() {
        auto* db = CoreDatabase::getInstance();
        sqlite3_stmt* stmt = db->select("SELECT group_concat(name) FROM m_tag", CoreDatabase::MDATA);
        std::string tag = db->existNext(stmt) ? readText(stmt) : "<none>";
        CoreDatabase::finalize(stmt);
        return tag;
    }
    // SQL NULL comes back as a null pointer, which std::string cannot be built from, so it gets a
    // visible placeholder.
    static std::string readText(sqlite3_stmt* stmt) {
        const auto* text = sqlite3_column_text(stmt, 0);
        return text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    // ASSERT_TRUE needs a function returning void, and a failure here leaves this helper but not
    // the test that called it.
    static void markMaster() {
        ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute("INSERT INTO m_tag VALUES ('mark');", CoreDatabase::MDATA));
    }
    // sqlite_master has a row for each schema object, so 0 means that no table is left in the
    // file.
    static int tableCount(CoreDatabase::DB_TYPE type) {
        return firstInt("SELECT count(*) FROM sqlite_master", type);
    }
};

TEST_F(DatabaseManagerTest, FirstLaunchBuildsBothDatabasesAndRecordsIt) {
    setVersion("1.0.0");
    DatabaseManager::createDB();

    EXPECT_EQ(countRows("SELECT * FROM i_user WHERE uuid = '0'", CoreDatabase::IDATA), 1);
    EXPECT_EQ(masterTag(), "en");
    EXPECT_EQ(userBuiltFlag(), 1);
    // Reads the flag without the cipher: the stored text is one character long but is not a plain
    // "1", while userBuiltFlag() still decodes it to 1.
    const std::string stored =
        engine::UserDefault::getInstance()->getStringForKey(SettingsKeys::kUserDatabaseCreated);
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_NE(stored, "1");
    EXPECT_EQ(recordedVersion(), "1.0.0");
    EXPECT_TRUE(errors().empty());

    relaunch();  // the record survives in the settings file
    EXPECT_EQ(userBuiltFlag(), 1);
    EXPECT_EQ(recordedVersion(), "1.0.0");
}

TEST_F(DatabaseManagerTest, SecondLaunchOfTheSameVersionRunsNoScript) {
    setVersion("1.0.0");
    ASSERT_TRUE(DatabaseManager::createDB());
    // Makes the user table differ from a fresh build: 2 rows after the relaunch mean it was kept,
    // 1 would mean it was replaced.
    ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute("INSERT INTO i_user (uuid) VALUES ('p');",
                                                         CoreDatabase::IDATA));
    markMaster();
    relaunch();
    // A user script that ran now would be reported missing; a master rebuild would lose the mark.
    removeScript("idata7.sql");
    EXPECT_TRUE(DatabaseManager::createDB());
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(countRows("SELECT * FROM i_user", CoreDatabase::IDATA), 2);
    EXPECT_EQ(masterTag(), "en,mark");
}

TEST_F(DatabaseManagerTest, UpdateRebuildsOnlyTheMasterDatabase) {
    setVersion("1.0.0");
    DatabaseManager::createDB();
    ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute("INSERT INTO i_user (uuid) VALUES ('p');",
                                                         CoreDatabase::IDATA));
    relaunch();
    writeMaster("mdata7_en.sql", masterScript("en2"));
    writeUser("this would fail if it ran");
    // Both the version and the master script differ from the first launch here. The "other script"
    // case further down changes the script alone. The unusable user script would show up in
    // errors() if it were run.
    setVersion("1.1.0");
    DatabaseManager::createDB();

    EXPECT_EQ(masterTag(), "en2");  // a fresh file, not the old rows plus new ones
    EXPECT_EQ(countRows("SELECT * FROM i_user", CoreDatabase::IDATA), 2);
    EXPECT_EQ(recordedVersion(), "1.1.0");
    EXPECT_TRUE(errors().empty());
}

// The tag must match what SetUp puts into the named script, since the test compares it with the
// row found after the build.
struct LanguageCase {
    engine::Device::Language language;
    const char* script;
    const char* tag;
};

class DatabaseManagerLanguageTest : public DatabaseManagerTest,
                                    public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DatabaseManagerLanguageTest, DeviceLanguagePicksTheMasterScript) {
    // Overrides the English set by the base SetUp, before createDB chooses a script. The user
    // script's name is the same for both languages.
    engine::Device::setLanguage(GetParam().language);
    EXPECT_EQ(CoreDatabase::getInstance()->getDBCreateFilePath(CoreDatabase::MDATA), GetParam().script);
    EXPECT_EQ(CoreDatabase::getInstance()->getDBCreateFilePath(CoreDatabase::IDATA), "idata7.sql");
    DatabaseManager::createDB();
    EXPECT_EQ(masterTag(), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DatabaseManagerLanguageTest,
    ::testing::Values(LanguageCase{engine::Device::Language::Japanese, "mdata7.sql", "ja"},
                      LanguageCase{engine::Device::Language::English, "mdata7_en.sql", "en"}));

TEST_F(DatabaseManagerTest, EmptyVersionTextRebuildsOnceAndIsRecorded) {
    // No platform bridge: the version text is empty, which differs from the default "0.0".
    DatabaseManager::createDB();
    EXPECT_EQ(masterTag(), "en");
    // The fallback "unset" separates an empty version that was recorded from one never recorded;
    // the latter would return "unset" and fail the check.
    EXPECT_TRUE(
        engine::UserDefault::getInstance()->getStringForKey(SettingsKeys::kMasterVersion, "unset").empty());
    // The mark must survive the next launch: an empty version equals the recorded empty one, so
    // nothing is rebuilt a second time.
    markMaster();
    relaunch();
    EXPECT_TRUE(DatabaseManager::createDB());
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(masterTag(), "en,mark");
}

// One way for a first build to fail. The report is text that exactly one logged error line must
// contain.
struct BrokenBuildCase {
    const char* name;
    CoreDatabase::DB_TYPE type;
    bool missing;  // else the script fails half-way
    const char* report;
};

class DatabaseManagerBrokenBuildTest : public DatabaseManagerTest,
                                       public ::testing::WithParamInterface<BrokenBuildCase> {};

// Breaks one script, checks that the launch fails without leaving traces, then repairs the scripts
// and expects the next launch to complete.
TEST_P(DatabaseManagerBrokenBuildTest, FailedBuildIsRolledBackNotRecordedAndRetried) {
    const BrokenBuildCase& c = GetParam();
    const bool user = c.type == CoreDatabase::IDATA;
    const std::string script = user ? "idata7.sql" : "mdata7_en.sql";
    // A missing script fails before any SQL runs. The broken one fails at its third statement,
    // after a table and a row exist, so only that variant really tests the rollback.
    if (c.missing) {
        removeScript(script);
    } else if (user) {
        writeUser(kBrokenScript);
    } else {
        writeMaster(script, kBrokenScript);
    }
    setVersion("2.0.0");
    // The game must not start on half the data: the launch fails and says why.
    EXPECT_FALSE(DatabaseManager::createDB());
    // The failure text must name the file of the database that could not be built.
    EXPECT_NE(DatabaseManager::getFailure().find(CoreDatabase::getInstance()->getDBFilePath(c.type)),
              std::string::npos);
    EXPECT_EQ(errorCount(c.report), 1);
    EXPECT_EQ(tableCount(c.type), 0);  // nothing half-built
    // With a user case the flag stays 0. With a master case the user database was already
    // finished, so its flag is 1 although the launch as a whole failed.
    EXPECT_EQ(userBuiltFlag(), user ? 0 : 1);
    // Still the default rather than "2.0.0", so the next launch sees a version difference and
    // tries again.
    EXPECT_EQ(recordedVersion(), "0.0");
    // The user database is built before the master one; a failed user build stops there.
    EXPECT_EQ(tableCount(CoreDatabase::MDATA), 0);

    relaunch();
    writeUser(kUserScript);
    writeMaster("mdata7_en.sql", masterScript("en"));
    // Drops the errors of the failed launch, so the check below covers the retry alone.
    clearLog();
    EXPECT_TRUE(DatabaseManager::createDB());
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(userBuiltFlag(), 1);
    EXPECT_EQ(recordedVersion(), "2.0.0");
    // In the master cases this file was built by the failed launch. One row and no error show that
    // its script was not run again over the existing table.
    EXPECT_EQ(countRows("SELECT * FROM i_user", CoreDatabase::IDATA), 1);
    EXPECT_EQ(masterTag(), "en");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseManagerBrokenBuildTest,
    ::testing::Values(
        BrokenBuildCase{"UserMissing", CoreDatabase::IDATA, true, "function:excuteFromFilepath"},
        BrokenBuildCase{"UserFails", CoreDatabase::IDATA, false, "function:queryExcute line:"},
        BrokenBuildCase{"MasterMissing", CoreDatabase::MDATA, true, "function:excuteFromFilepath"},
        BrokenBuildCase{"MasterFails", CoreDatabase::MDATA, false, "function:queryExcute line:"}),
    [](const auto& info) { return std::string(info.param.name); });

// The master file holds nothing of the player's: whatever is wrong with it, the next launch
// builds it anew from the shipped script.
struct MasterDamage {
    // Serves as the test name's suffix, and the test also compares it with "other script" to pick
    // the expected tag.
    const char* name;
    // A plain function pointer accepts only lambdas without captures, so the path and the fixture
    // are passed in as arguments.
    void (*harm)(const std::string& path, DatabaseManagerTest& test);
};

class DatabaseManagerHealTest : public DatabaseManagerTest, public ::testing::WithParamInterface<MasterDamage> {};

TEST_P(DatabaseManagerHealTest, ADamagedOrStaleMasterIsRebuilt) {
    setVersion("1.0.0");
    ASSERT_TRUE(DatabaseManager::createDB());
    markMaster();
    const std::string path = CoreDatabase::getInstance()->getDBFilePath(CoreDatabase::MDATA);
    // Drops the open database before the file is changed from outside; the relaunch after the harm
    // makes the next createDB start from what is on disk.
    relaunch();
    GetParam().harm(path, *this);
    relaunch();
    EXPECT_TRUE(DatabaseManager::createDB()) << DatabaseManager::getFailure();
    // A rebuild loses the mark, so the result is "en" and not "en,mark". Comparing with a
    // std::string compares the text, not the two pointers.
    EXPECT_EQ(masterTag(), GetParam().name == std::string("other script") ? "en2" : "en");
    EXPECT_EQ(countRows("SELECT * FROM i_user", CoreDatabase::IDATA), 1);  // the player's file untouched
}

// The garbage case overwrites the file from its first byte, header included. The truncated case
// keeps the first 1024 bytes, which is one page, so the remaining pages are gone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseManagerHealTest,
    ::testing::Values(
        MasterDamage{"deleted", [](const std::string& path, DatabaseManagerTest&) { std::remove(path.c_str()); }},
        MasterDamage{"garbage", [](const std::string& path, DatabaseManagerTest&) { overwrite(path, 0, 8192); }},
        MasterDamage{"truncated",
                     [](const std::string& path, DatabaseManagerTest&) { ::truncate(path.c_str(), 1024); }},
        MasterDamage{"other script",
                     [](const std::string&, DatabaseManagerTest& t) {
                         // The database file and the version stay as they were, so the changed
                         // script is the sole reason for this rebuild.
                         t.writeMaster("mdata7_en.sql", masterScript("en2"));
                     }}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest allows letters, digits and underscores in these names, so "other script"
        // becomes "other_script". The cast is needed because isalnum is undefined for negative
        // char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Launches that trust the master file unchanged since its last check still see it change.
TEST_F(DatabaseManagerTest, AMasterDamagedInPlaceAfterATrustedLaunchIsRebuilt) {
    setVersion("1.0.0");
    ASSERT_TRUE(DatabaseManager::createDB());
    const std::string path = CoreDatabase::getInstance()->getDBFilePath(CoreDatabase::MDATA);
    relaunch();
    // This second launch finds an undamaged file and must log nothing, so the rebuild message
    // counted later comes from the damage.
    ASSERT_TRUE(DatabaseManager::createDB());
    EXPECT_TRUE(errors().empty());
    relaunch();
    const std::string before = contents(path);
    // Changes bytes 1124 to 1323, inside the page spanning 1024 to 2047. With the size unchanged,
    // a check of the length alone would miss it.
    overwrite(path, 1024 + 100, 200);  // the second page, the file's size unchanged
    ASSERT_EQ(contents(path).size(), before.size());
    relaunch();
    EXPECT_TRUE(DatabaseManager::createDB()) << DatabaseManager::getFailure();
    EXPECT_EQ(errorCount("building it again"), 1);
    EXPECT_EQ(masterTag(), "en");
}

TEST_F(DatabaseManagerTest, ADamagedUserFileStopsTheLaunchAndIsLeftAsItWas) {
    setVersion("1.0.0");
    ASSERT_TRUE(DatabaseManager::createDB());
    const std::string path = CoreDatabase::getInstance()->getDBFilePath(CoreDatabase::IDATA);
    relaunch();
    // Covers bytes 1000 to 1599, so the damage crosses the page boundary at 1024.
    overwrite(path, 1000, 600);  // the end of the first page and the start of the second
    // Taken after the damage: the later comparison shows that the failed launch wrote nothing to
    // the file, neither a repair nor a rebuild.
    const std::string before = contents(path);
    relaunch();
    clearLog();
    EXPECT_FALSE(DatabaseManager::createDB());
    EXPECT_NE(DatabaseManager::getFailure().find(path), std::string::npos);
    EXPECT_EQ(errorCount("left as it is"), 1);
    // Lets go of the database before its bytes are compared.
    relaunch();
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(userBuiltFlag(), 1);  // still known as the player's, never rebuilt over
}

TEST_F(DatabaseManagerTest, AMissingUserFileIsANewPlayer) {
    setVersion("1.0.0");
    ASSERT_TRUE(DatabaseManager::createDB());
    ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute("INSERT INTO i_user (uuid) VALUES ('p');",
                                                         CoreDatabase::IDATA));
    const std::string path = CoreDatabase::getInstance()->getDBFilePath(CoreDatabase::IDATA);
    relaunch();
    // The settings still say the database was built while its file is gone. The launch logs this
    // once and builds a new file, so the added 'p' row is lost and one row remains.
    std::remove(path.c_str());
    relaunch();
    EXPECT_TRUE(DatabaseManager::createDB());
    EXPECT_EQ(errorCount("is missing"), 1);
    EXPECT_EQ(countRows("SELECT * FROM i_user", CoreDatabase::IDATA), 1);
    // The settings file was not touched, so this is kept apart from the case where the settings
    // vanish and the database stays.
    EXPECT_FALSE(DatabaseManager::settingsWereLost());
}

TEST_F(DatabaseManagerTest, TheUserFileLogsItsCommitsAndKeepsThemAcrossLaunches) {
    setVersion("1.0.0");
    ASSERT_TRUE(DatabaseManager::createDB());
    auto* db = CoreDatabase::getInstance();
    sqlite3_stmt* mode = db->select("PRAGMA journal_mode", CoreDatabase::IDATA);
    ASSERT_TRUE(db->existNext(mode));
    EXPECT_EQ(readText(mode), "wal");
    CoreDatabase::finalize(mode);
    EXPECT_EQ(firstInt("PRAGMA synchronous", CoreDatabase::IDATA), 1);  // NORMAL
    ASSERT_TRUE(db->queryExcute("INSERT INTO i_user (uuid) VALUES ('p');", CoreDatabase::IDATA));
    relaunch();
    EXPECT_TRUE(DatabaseManager::createDB());
    EXPECT_EQ(firstInt("PRAGMA synchronous", CoreDatabase::IDATA), 1);  // set per connection
    EXPECT_EQ(countRows("SELECT * FROM i_user", CoreDatabase::IDATA), 2);
    EXPECT_TRUE(errors().empty());
}

TEST_F(DatabaseManagerTest, LostSettingsKeepTheBuiltUserFile) {
    setVersion("1.0.0");
    ASSERT_TRUE(DatabaseManager::createDB());
    ASSERT_TRUE(CoreDatabase::getInstance()->queryExcute("INSERT INTO i_user (uuid) VALUES ('p');",
                                                         CoreDatabase::IDATA));
    const std::string settings = engine::UserDefault::getInstance()->filePath();
    relaunch();
    // Deleted between two relaunches, so that the next launch has to read the settings from disk
    // and finds no flag and no version.
    std::remove(settings.c_str());
    relaunch();
    EXPECT_TRUE(DatabaseManager::createDB());
    EXPECT_TRUE(DatabaseManager::settingsWereLost());
    // Both rows survive: a user file without its flag is taken as an existing player's, not as a
    // reason to build a new one.
    EXPECT_EQ(countRows("SELECT * FROM i_user", CoreDatabase::IDATA), 2);
    EXPECT_EQ(userBuiltFlag(), 1);
    relaunch();
    EXPECT_TRUE(DatabaseManager::createDB());
    EXPECT_FALSE(DatabaseManager::settingsWereLost());  // recorded again
}

TEST_F(DatabaseManagerTest, AFullDiskAtTheFirstLaunchStartsNothingAndIsRetried) {
    setVersion("1.0.0");
    // The write failure applies to the first launch alone and is switched off before the retry.
    CoreDatabase::getInstance()->setFailingWrite(1);
    EXPECT_FALSE(DatabaseManager::createDB());
    CoreDatabase::getInstance()->setFailingWrite(0);
    EXPECT_EQ(userBuiltFlag(), 0);
    relaunch();
    EXPECT_TRUE(DatabaseManager::createDB());
    // One row shows that the retry began from an empty database, with nothing left from the failed
    // attempt.
    EXPECT_EQ(countRows("SELECT * FROM i_user", CoreDatabase::IDATA), 1);
}

}  // namespace
