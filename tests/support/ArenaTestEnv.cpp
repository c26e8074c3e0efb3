/*
 * Sets up a complete client installation for each test and, on request, a real server for it to
 * talk to. SetUp() saves the engine settings, drops the singletons and builds the databases in a
 * new directory. Replies are delivered through the main-thread queue, so a test has to call
 * pumpUntil() to receive them. TearDown() first lets open requests finish, then takes things apart
 * in an order where nothing loses what it still uses.
 */
#include "support/ArenaTestEnv.h"

#include <thread>

#include "Common/SettingsKeys.h"
#include "Database/DatabaseManager.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataServerManager.h"
#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"
#include "Network/Network.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefault.h"
#include "support/ArenaServerProcess.h"
#include "support/DataManagers.h"
#include "support/EngineSettingsScope.h"
#include "support/TempDataDir.h"

// Defaulted here rather than in the header, because unique_ptr needs the complete types to destroy
// its members.
ArenaTestEnv::ArenaTestEnv() = default;
ArenaTestEnv::~ArenaTestEnv() = default;

void ArenaTestEnv::resetSingletons() {
    resetDatabaseSingletons();
    ArinaManager::deleteInstance();
}

void ArenaTestEnv::SetUp() {
    // Taken before the lines below change the lookup paths, so that it saves the earlier values.
    settings_ = std::make_unique<EngineSettingsScope>();
    resetSingletons();
    dir_ = std::make_unique<TempDataDir>();
    EngineSettingsScope::useShippedScripts();
    DatabaseManager::createDB();
    // A failed ASSERT leaves SetUp() at once, and googletest then skips the test body but still
    // runs TearDown().
    ASSERT_NE(IDataTableUserManager::getInstance()->getUser(), nullptr) << "the user database was not built";
    ASSERT_FALSE(MDataServerManager::getInstance()->getServerList().empty())
        << "the master database was not built";
}

void ArenaTestEnv::TearDown() {
    // EXPECT, not ASSERT, so that the cleanup below runs even when requests stay open.
    EXPECT_TRUE(pumpUntil([] { return Network::getInstance()->getPendingCount() == 0; }))
        << "requests still unanswered";
    NGameNetwork::setBaseUrlOverride("");
    Network::getInstance()->setReadTimeout(Network::kDefaultReadTimeoutSeconds);
    // Closes the kept-alive connections, which the server would otherwise wait for when stopping.
    engine::HttpClient::destroyInstance();
    // The server goes before the directory that holds its arena.db.
    server_.reset();
    resetSingletons();
    dir_.reset();
    settings_.reset();
}

bool ArenaTestEnv::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // Draining and checking come before the look at the clock, so done() is tried at least
        // once even with a deadline of zero.
        engine::MainThreadQueue::drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ArenaServerProcess& ArenaTestEnv::startServer() {
#ifdef MARBLEWISP_SERVER_EXE
    const std::string executable = MARBLEWISP_SERVER_EXE;
#else
    const std::string executable;
    ADD_FAILURE() << "the tests were configured without the marblewisp-server target";
#endif
    server_ = std::make_unique<ArenaServerProcess>(executable, dir_->path() + "arena.db");
    // ASSERT would not compile here, since it returns without a value and this function returns a
    // reference.
    EXPECT_TRUE(server_->started()) << server_->error();
    NGameNetwork::setBaseUrlOverride(server_->baseUrl());
    return *server_;
}

const std::string& ArenaTestEnv::dataDir() const {
    return dir_->path();
}

int ArenaTestEnv::addCharacter(int masterId, int level, const std::vector<int>& skills) {
    auto* characters = IDataTableCharacterManager::getInstance();
    int iid = 0;
    // The insert reports the new row's id through iid, which ties the skills below to this
    // character.
    EXPECT_TRUE(characters->insertCharacter(masterId, &iid, level));
    for (int skill : skills) EXPECT_TRUE(characters->insertCharacterSkill(iid, skill));
    return iid;
}

void ArenaTestEnv::addItem(int masterId, int count) {
    auto* items = IDataTableItemManager::getInstance();
    int iid = 0;
    EXPECT_TRUE(items->insertItem(masterId, &iid));
    // The insert stands for the first piece, so a count of 3 makes one insert and two addCount()
    // calls; a count of 1 or less leaves just the insert.
    for (int i = 1; i < count; ++i) EXPECT_TRUE(items->addCount(iid));
}

void ArenaTestEnv::setArenaSlots(int slot1, int slot2, int slot3) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(SettingsKeys::kArenaSlot1, slot1);
    settings->setIntegerForKey(SettingsKeys::kArenaSlot2, slot2);
    settings->setIntegerForKey(SettingsKeys::kArenaSlot3, slot3);
}
