#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DataManagers.h"
#include "support/DatabaseQueries.h"
#include "support/EngineSettingsScope.h"

class LogCapture;

// Each test gets its own writable directory and resource root in a fresh temporary directory,
// fresh database and settings singletons, English, no platform version and a captured log.
class DatabaseTestEnv : public ::testing::Test {
protected:
    DatabaseTestEnv();
    ~DatabaseTestEnv() override;
    void SetUp() override;
    void TearDown() override;

    static void relaunch() { resetDatabaseSingletons(); }

    // Writes a build script into the resource root's "db" directory, scrambled with key.
    void writeScript(const std::string& name, const std::string& sql, int key) const;
    void removeScript(const std::string& name) const;
    static void setVersion(const std::string& version) { EngineSettingsScope::registerVersion(version); }

    // Error lines logged since SetUp (or the last clearLog) that contain text.
    int errorCount(const std::string& text) const;
    void clearLog();
    const std::vector<std::string>& errors() const;

    std::string root_;
    std::string dataDir_;
    std::string resourceDir_;

private:
    std::unique_ptr<EngineSettingsScope> settings_;
    std::unique_ptr<LogCapture> log_;
};
