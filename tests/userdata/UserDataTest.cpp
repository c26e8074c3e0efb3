/*
 * Gives each user-data test new databases and the helpers to fill, query and compare them. SetUp()
 * creates the tables but loads no known player, so tests that need one call seed(). The managers
 * and CoreDatabase are singletons that outlive a test, which is why both ends of a test delete
 * them.
 */
#include "UserDataTest.h"

#include <fstream>
#include <sstream>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "support/DataManagers.h"
#include "support/DatabaseQueries.h"
#include "support/TempDataDir.h"
#include "support/UserState.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so SetUp() checks the build
// script for that.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Defined here, where TempDataDir is a complete type; the header only declares it, and unique_ptr
// needs the full type to destroy it.
UserDataTest::UserDataTest() = default;
UserDataTest::~UserDataTest() = default;

std::string UserDataTest::fixture(const std::string& name) {
    return readFile(std::string(MARBLEWISP_SOURCE_DIR) + "/tests/userdata/fixtures/" + name);
}

void UserDataTest::SetUp() {
    // Managers go before the database they load from, and the new directory exists before the
    // database is created again.
    deleteManagers();
    CoreDatabase::deleteInstance();
    dir_ = std::make_unique<TempDataDir>();
    CoreDatabase* db = CoreDatabase::getInstance();
    const std::string userScript = readFile(MARBLEWISP_SOURCE_DIR "/data/idata.sql");
    ASSERT_FALSE(userScript.empty()) << "data/idata.sql";
    ASSERT_TRUE(db->queryExcute(userScript, CoreDatabase::IDATA));
    ASSERT_TRUE(db->queryExcute(fixture("mdata_userdata.sql"), CoreDatabase::MDATA));
}

void UserDataTest::TearDown() {
    // The sources may refer to a test's local variables, so they must not outlive it.
    IDataTableUserManager::setCoinStockSource({}, {});
    IDataTableUserManager::setCoinCapBonusSource({});
    deleteManagers();
    CoreDatabase::deleteInstance();
    dir_.reset();
}

void UserDataTest::deleteManagers() { deleteDataManagers(); }

void UserDataTest::seed() {
    execUser(fixture("seed_userdata.sql"));
    // Managers loaded earlier would still hold the replaced rows.
    deleteManagers();
}

void UserDataTest::execUser(const std::string& sql) { execSql(sql, CoreDatabase::IDATA); }

int UserDataTest::queryInt(const std::string& sql) { return firstInt(sql, CoreDatabase::IDATA); }

// In the managers' own order: a reload must bring back the same order, not just the same rows.
std::string UserDataTest::snapshot() { return UserState::inMemory(UserState::Order::AsHeld); }

std::string UserDataTest::reloadedSnapshot() {
    deleteManagers();
    return snapshot();
}
