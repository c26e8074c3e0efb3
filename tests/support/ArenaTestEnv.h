#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ArenaServerProcess;
class EngineSettingsScope;
class TempDataDir;

// A new installation for each test: both databases built from the shipped scripts in a fresh
// data directory, empty settings, no arena state. Requests left in flight are waited for at
// the end, so that no reply reaches the next test.
class ArenaTestEnv : public ::testing::Test {
protected:
    ArenaTestEnv();
    ~ArenaTestEnv() override;
    void SetUp() override;
    void TearDown() override;

    // Drains the main-thread queue until done() holds; false at the deadline.
    static bool pumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds deadline = std::chrono::seconds(30));
    // Every database, data-manager, settings and arena singleton dropped, as a relaunch finds them.
    static void resetSingletons();

    // The real server on its own database, with the client pointed at it.
    ArenaServerProcess& startServer();
    const std::string& dataDir() const;

    // Owned characters and items of the player, written through the user managers.
    static int addCharacter(int masterId, int level, const std::vector<int>& skills);
    static void addItem(int masterId, int count);
    static void setArenaSlots(int slot1, int slot2, int slot3);

private:
    std::unique_ptr<EngineSettingsScope> settings_;
    std::unique_ptr<TempDataDir> dir_;
    std::unique_ptr<ArenaServerProcess> server_;
};
