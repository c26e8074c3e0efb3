#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TempDataDir;

// Fresh encrypted master and user databases in a temporary directory: the readable user build
// script creates the tables, a small master script supplies caps, items and mission types.
class UserDataTest : public ::testing::Test {
protected:
    UserDataTest();
    ~UserDataTest() override;
    void SetUp() override;
    void TearDown() override;

    // Every user and master manager, so that the next use loads from the database.
    static void deleteManagers();
    // Replaces the user rows with the known player of fixtures/seed_userdata.sql.
    static void seed();
    static void execUser(const std::string& sql);
    // The single integer a user-database query yields, or -1.
    static int queryInt(const std::string& sql);
    // Everything the user managers hold, as text, to compare memory with the database.
    static std::string snapshot();
    // The same, read afresh from the database.
    static std::string reloadedSnapshot();

    static std::string fixture(const std::string& name);

private:
    std::unique_ptr<TempDataDir> dir_;
};
