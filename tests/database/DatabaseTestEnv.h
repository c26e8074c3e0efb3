#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

// Drops every database, master-data and settings singleton, as a new launch of the app finds them.
void resetDatabaseSingletons();
// The version text the platform reports from now on.
void registerVersion(const std::string& version);
// The build's own resource roots, where the generated build scripts live.
std::vector<std::string> buildResourceRoots();

// Each test gets its own writable directory and resource root in a fresh temporary directory,
// fresh database and settings singletons, English, no platform version and a captured log.
class DatabaseTestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void relaunch() { resetDatabaseSingletons(); }

    // Writes a build script into the resource root's "db" directory, scrambled with key.
    void writeScript(const std::string& name, const std::string& sql, int key) const;
    void removeScript(const std::string& name) const;
    static void setVersion(const std::string& version) { registerVersion(version); }

    // Error lines logged since SetUp (or the last clearLog) that contain text.
    int errorCount(const std::string& text) const;
    void clearLog() { errors_.clear(); }
    const std::vector<std::string>& errors() const { return errors_; }

    std::string root_;
    std::string dataDir_;
    std::string resourceDir_;

private:
    std::vector<std::string> errors_;
    engine::Log::Sink previousSink_;
    std::vector<std::string> savedRoots_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritablePath_;
};

// Number of rows a query yields on a database (-1 when it cannot be prepared).
int countRows(const std::string& sql, int type);
// The first column of the first row as an int (-1 when there is none).
int firstInt(const std::string& sql, int type);
