/*
 * Gives each test freshly built user and master databases and ways to change and inspect them. SQL
 * goes straight to the database, so the exec functions drop the managers afterwards and the next
 * use reads the new rows.
 */
#include "support/GameDataFixture.h"

#include "Database/CoreDatabase.h"
#include "Database/DatabaseManager.h"
#include "support/DataManagers.h"
#include "support/DatabaseQueries.h"
#include "support/EngineSettingsScope.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"
#include "support/UserState.h"

// Defaulted here, where the types behind the unique_ptr members are complete.
GameDataFixture::GameDataFixture() = default;
GameDataFixture::~GameDataFixture() = default;

void GameDataFixture::SetUp() {
    settings_ = std::make_unique<EngineSettingsScope>();
    deleteManagers();
    CoreDatabase::deleteInstance();
    dir_ = std::make_unique<TempDataDir>();

    EngineSettingsScope::useShippedScripts();
    EngineSettingsScope::registerVersion("fixture");
    log_ = std::make_unique<LogCapture>();

    DatabaseManager::createDB();
    // Goes through SQL, so the check itself loads no manager.
    ASSERT_EQ(queryInt("SELECT count(*) FROM i_user", CoreDatabase::IDATA), 1) << "user database built";
    ASSERT_GT(queryInt("SELECT count(*) FROM m_character", CoreDatabase::MDATA), 0)
        << "master database built";
    // Drops errors logged during the build, so that errorCount() sees only those of the test.
    log_->clear();
}

void GameDataFixture::TearDown() {
    deleteManagers();
    // The database is dropped before the directory its files are in.
    CoreDatabase::deleteInstance();
    log_.reset();
    dir_.reset();
    settings_.reset();
}

void GameDataFixture::deleteManagers() { deleteDataManagers(); }

void GameDataFixture::execMaster(const std::string& sql) {
    execSql(sql, CoreDatabase::MDATA);
    deleteManagers();
}

void GameDataFixture::execUser(const std::string& sql) {
    execSql(sql, CoreDatabase::IDATA);
    deleteManagers();
}

int GameDataFixture::queryInt(const std::string& sql, int dbType) { return firstInt(sql, dbType); }

std::string GameDataFixture::userStateInMemory() { return UserState::inMemory(); }

std::string GameDataFixture::userStateInDatabase() { return UserState::inDatabase(); }

int GameDataFixture::errorCount(const std::string& text) const { return log_->errorCount(text); }
