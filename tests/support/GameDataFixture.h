#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"

class EngineSettingsScope;
class LogCapture;
class TempDataDir;

// Both databases built by DatabaseManager::createDB() from the shipped scripts (English master
// data) in a fresh temporary directory, as on a first launch; every manager starts unloaded and
// error lines of the platform log are captured.
class GameDataFixture : public ::testing::Test {
protected:
    GameDataFixture();
    ~GameDataFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Every user and master manager, so that the next use loads from the database.
    static void deleteManagers();
    // Fixture rows: the SQL runs as it is and the managers reload afterwards.
    static void execMaster(const std::string& sql);
    static void execUser(const std::string& sql);
    // The first column of the first row as an int; -1 when there is none.
    static int queryInt(const std::string& sql, int dbType);

    // Every user table as text, read from the managers' memory or afresh from the database, in
    // one format, so a test can compare memory, database and an earlier state.
    static std::string userStateInMemory();
    static std::string userStateInDatabase();

    // Error lines logged since SetUp that contain text.
    int errorCount(const std::string& text) const;

private:
    std::unique_ptr<EngineSettingsScope> settings_;
    std::unique_ptr<TempDataDir> dir_;
    std::unique_ptr<LogCapture> log_;
};
