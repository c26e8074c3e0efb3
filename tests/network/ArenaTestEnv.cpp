/*
 * Gives each arena test its own data directory, freshly built databases and new singletons, and
 * puts the process-wide settings back afterwards. SetUp saves the file paths, clears cached
 * managers and creates the databases; TearDown undoes this in an order that lets requests finish
 * before the things they use disappear. Tests drive the asynchronous code through pumpUntil, which
 * runs the main-thread queue on the test's own thread. The remaining helpers start the real server
 * and write characters, items and party slots through the same managers and settings the game code
 * reads.
 */
#include "ArenaTestEnv.h"

#include <sstream>
#include <thread>

#include "Common/SettingsKeys.h"
#include "Database/CoreDatabase.h"
#include "Database/DatabaseManager.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/Quest/IDataQuestManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataServerManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableMissionManager.h"
#include "Network/ArinaManager.h"
#include "Network/NGameNetwork.h"
#include "Network/Network.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefault.h"
#include "support/ArenaServerProcess.h"
#include "support/TempDataDir.h"

namespace {

// Splits the configured list at colons and skips empty parts, so "a::b:" gives a and b.
std::vector<std::string> buildResourceRoots() {
    std::vector<std::string> roots;
    std::stringstream in(MARBLEWISP_RESOURCE_DIRS);
    for (std::string root; std::getline(in, root, ':');)
        if (!root.empty()) roots.push_back(root);
    return roots;
}

}  // namespace

ArenaTestEnv::ArenaTestEnv() = default;
// Defined here, where ArenaServerProcess and TempDataDir are complete types, as destroying server_
// and dir_ requires.
ArenaTestEnv::~ArenaTestEnv() = default;

// Drops cached rows, settings and arena state, so that the next getInstance starts from the
// current directory. Network is not among them: its request numbers run on from test to test,
// which is why tests compare with a getNextId read beforehand.
void ArenaTestEnv::resetSingletons() {
    IDataTableUserManager::deleteInstance();
    IDataTableCharacterManager::deleteInstance();
    IDataTableItemManager::deleteInstance();
    IDataQuestManager::deleteInstance();
    IDataTableCollectionManager::deleteInstance();
    IDataTableMissionManager::deleteInstance();
    IDataTableRecordManager::deleteInstance();
    MDataServerManager::deleteInstance();
    MDataTableCommonManager::deleteInstance();
    MDataTableItemManager::deleteInstance();
    MDataTableMissionManager::deleteInstance();
    CoreDatabase::deleteInstance();
    engine::UserDefault::destroyInstance();
    ArinaManager::deleteInstance();
}

void ArenaTestEnv::SetUp() {
    auto* files = engine::FileUtils::getInstance();
    // Saved before anything is changed, because TearDown restores exactly these values.
    savedRoots_ = files->getResourceRoots();
    savedSearchPaths_ = files->getSearchPaths();
    savedWritablePath_ = files->getWritablePath();
    // Has to precede the new directory and createDB; a manager left from the previous test would
    // go on serving that test's rows.
    resetSingletons();
    dir_ = std::make_unique<TempDataDir>();
    files->setResourceRoots(buildResourceRoots());
    files->setSearchPaths({"db"});
    engine::Device::setLanguage(engine::Device::Language::English);
    DatabaseManager::createDB();
    // A fatal assertion returns from this function only. A derived SetUp still carries on, though
    // GoogleTest then skips the test body and runs TearDown.
    ASSERT_NE(IDataTableUserManager::getInstance()->getUser(), nullptr) << "the user database was not built";
    ASSERT_FALSE(MDataServerManager::getInstance()->getServerList().empty())
        << "the master database was not built";
}

void ArenaTestEnv::TearDown() {
    // Comes first because callbacks still pending may use the managers, the server and the
    // directory released below.
    EXPECT_TRUE(pumpUntil([] { return Network::getInstance()->getPendingCount() == 0; }))
        << "requests still unanswered";
    NGameNetwork::setBaseUrlOverride("");
    // Network outlives the test, so a shortened time-out would otherwise apply to the tests that
    // follow.
    Network::getInstance()->setReadTimeout(Network::kDefaultReadTimeoutSeconds);
    // Closes the kept-alive connections, which the server would otherwise wait for when stopping.
    engine::HttpClient::destroyInstance();
    // The server keeps its arena.db in the temporary directory, so it stops before dir_ is
    // released; the singletons with their open database go in between.
    server_.reset();
    resetSingletons();
    dir_.reset();
    engine::Device::resetLanguage();
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoots(savedRoots_);
    files->setSearchPaths(savedSearchPaths_);
    files->setWritablePath(savedWritablePath_);
}

// Drains first and tests the condition afterwards, so a callback already queued counts even with a
// deadline of zero. The clock is read after a failed check, which means that done runs at least
// once. Callbacks run on the calling thread and need no locking against the test.
bool ArenaTestEnv::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        engine::MainThreadQueue::drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A failed start is recorded but does not stop the caller, hence the ASSERT_TRUE on started() in
// the tests. The reference stays valid until TearDown or another startServer replaces server_.
ArenaServerProcess& ArenaTestEnv::startServer() {
#ifdef MARBLEWISP_SERVER_EXE
    const std::string executable = MARBLEWISP_SERVER_EXE;
#else
    const std::string executable;
    ADD_FAILURE() << "test_network was configured without the marblewisp-server target";
#endif
    server_ = std::make_unique<ArenaServerProcess>(executable, dir_->path() + "arena.db");
    EXPECT_TRUE(server_->started()) << server_->error();
    NGameNetwork::setBaseUrlOverride(server_->baseUrl());
    return *server_;
}

const std::string& ArenaTestEnv::dataDir() const {
    return dir_->path();
}

// Returns the id the database gave the new character, which is what setArenaSlots expects, not the
// master id. Skills are inserted in the order given.
int ArenaTestEnv::addCharacter(int masterId, int level, const std::vector<int>& skills) {
    auto* characters = IDataTableCharacterManager::getInstance();
    int iid = 0;
    EXPECT_TRUE(characters->insertCharacter(masterId, &iid, level));
    for (int skill : skills) EXPECT_TRUE(characters->insertCharacterSkill(iid, skill));
    return iid;
}

void ArenaTestEnv::addItem(int masterId, int count) {
    auto* items = IDataTableItemManager::getInstance();
    int iid = 0;
    EXPECT_TRUE(items->insertItem(masterId, &iid));
    // The insertion already counts as one, so a count of 3 needs two more calls. A count of 0 or
    // less still leaves one item.
    for (int i = 1; i < count; ++i) EXPECT_TRUE(items->addCount(iid));
}

// Takes character ids as returned by addCharacter, with -1 for an empty slot. Ownership is not
// checked here, which lets tests store an id that nobody has.
void ArenaTestEnv::setArenaSlots(int slot1, int slot2, int slot3) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(SettingsKeys::kArenaSlot1, slot1);
    settings->setIntegerForKey(SettingsKeys::kArenaSlot2, slot2);
    settings->setIntegerForKey(SettingsKeys::kArenaSlot3, slot3);
}
