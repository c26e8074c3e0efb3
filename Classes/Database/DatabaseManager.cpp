#include "Database/DatabaseManager.h"

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <thread>

#include "Common/NativeLauncher.h"
#include "Common/SettingsKeys.h"
#include "Common/UserDefaultCipher.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

std::string s_failure;
bool s_settingsLost = false;

// Reads the first column of the first row as text; false when no row can be read.
bool firstText(CoreDatabase::DB_TYPE type, const char* sql, std::string* out) {
    auto* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, type);
    if (!stmt) return false;
    const bool found = db->existNext(stmt) != nullptr;
    const unsigned char* text = found ? sqlite3_column_text(stmt, 0) : nullptr;
    *out = text ? reinterpret_cast<const char*>(text) : "";
    CoreDatabase::finalize(stmt);
    return found;
}

std::string reasonOf(CoreDatabase::DB_TYPE type) {
    const std::string& error = CoreDatabase::getInstance()->getLastError(type);
    return error.empty() ? "unknown error" : error;
}

// Derives the master file's key on a thread of its own, so that it runs beside the player's
// file's (each derivation takes as long as the rest of a start). A file found whole is read; an
// emptied one, about to be built, has its first page written, which is when the key of a new file
// is derived. Only the connection is touched, and only until join: what the thread meets is met
// again, and reported, on the main thread.
class MasterKeyWarmUp {
public:
    MasterKeyWarmUp(sqlite3* master, bool emptied)
        : thread_([master, emptied] {
              if (!master) return;
              sqlite3_exec(master, emptied ? "PRAGMA user_version = 0;" : "SELECT count(*) FROM sqlite_master;",
                           nullptr, nullptr, nullptr);
          }) {}
    ~MasterKeyWarmUp() { join(); }
    MasterKeyWarmUp(const MasterKeyWarmUp&) = delete;
    MasterKeyWarmUp& operator=(const MasterKeyWarmUp&) = delete;
    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace

bool DatabaseManager::createDB() {
    s_failure.clear();
    s_settingsLost = false;
    auto* db = CoreDatabase::getInstance();
    // A master of another version or script is replaced whatever the player's file holds: emptied
    // now, its build starts with its key ready.
    const std::string digest = scriptDigest(CoreDatabase::MDATA);
    const bool emptied =
        !masterIsCurrent(digest) && db->removeFile(CoreDatabase::MDATA) && db->newFile(CoreDatabase::MDATA);
    MasterKeyWarmUp warmUp(db->getDB(CoreDatabase::MDATA), emptied);
    const bool user = openUserData();
    warmUp.join();
    return user && openMasterData(emptied, digest);
}

bool DatabaseManager::masterIsCurrent(const std::string& digest) {
    auto* settings = engine::UserDefault::getInstance();
    return settings->getStringForKey(SettingsKeys::kMasterVersion, SettingsKeys::kMasterVersionDefault) ==
               NativeLauncher::getVersionNo() &&
           settings->getStringForKey(SettingsKeys::kMasterScriptDigest, "") == digest;
}

bool DatabaseManager::openUserData() {
    auto* db = CoreDatabase::getInstance();
    const std::string path = db->getDBFilePath(CoreDatabase::IDATA);
    const bool recorded = UserDefaultCipher::getIntValue(SettingsKeys::kUserDatabaseCreated, 0) != 0;
    switch (inspect(CoreDatabase::IDATA)) {
        case FileState::Damaged:
            // The player's progress may still be recoverable: never build over it.
            return fail("the player's data " + path + " is damaged or unreadable (" + reasonOf(CoreDatabase::IDATA) +
                        "); it was left as it is. Move it away to start as a new player.");
        case FileState::Healthy:
            if (!recorded) {
                engine::Log::info("user database %s is built but the settings had lost it; keeping it", path.c_str());
                s_settingsLost = true;
                UserDefaultCipher::setIntValue(SettingsKeys::kUserDatabaseCreated, 1);
            }
            useWriteAheadLog();
            return true;
        case FileState::Empty:
            break;
    }
    if (recorded) engine::Log::error("user database %s is missing; starting as a new player", path.c_str());
    // Nothing to keep: a log or journal left beside a lost file must not be played into the new one.
    if (!db->removeFile(CoreDatabase::IDATA) || !db->newFile(CoreDatabase::IDATA))
        return fail("cannot create the player's data " + path + ": " + reasonOf(CoreDatabase::IDATA));
    useWriteAheadLog();
    if (!buildDatabase(CoreDatabase::IDATA))
        return fail("cannot create the player's data " + path + ": " + reasonOf(CoreDatabase::IDATA));
    UserDefaultCipher::setIntValue(SettingsKeys::kUserDatabaseCreated, 1);
    return true;
}

bool DatabaseManager::openMasterData(bool emptied, const std::string& digest) {
    auto* db = CoreDatabase::getInstance();
    auto* settings = engine::UserDefault::getInstance();
    // The player's data survives updates; the master data is replaced as a whole.
    if (!emptied) {
        if (masterIsCurrent(digest)) {
            // The game never writes the master file: unchanged since it was last found whole, it
            // needs no page-by-page check (a page decaying in place still fails its HMAC when read).
            const std::string stamp = fileStamp(CoreDatabase::MDATA);
            const bool untouched =
                !stamp.empty() && settings->getStringForKey(SettingsKeys::kMasterFileStamp, "") == stamp;
            if (inspect(CoreDatabase::MDATA, untouched) == FileState::Healthy) {
                if (!untouched) recordMasterStamp();
                return true;
            }
            // It holds nothing of the player's, so anything wrong with it is mended by building it anew.
            engine::Log::error("game data %s is missing or damaged; building it again",
                               db->getDBFilePath(CoreDatabase::MDATA).c_str());
        }
        db->removeFile(CoreDatabase::MDATA);
        emptied = db->newFile(CoreDatabase::MDATA);
    }
    if (!emptied || !buildDatabase(CoreDatabase::MDATA))
        return fail("cannot build the game data " + db->getDBFilePath(CoreDatabase::MDATA) + ": " +
                    reasonOf(CoreDatabase::MDATA));
    reloadMData();
    settings->setStringForKey(SettingsKeys::kMasterVersion, NativeLauncher::getVersionNo());
    settings->setStringForKey(SettingsKeys::kMasterScriptDigest, digest);
    recordMasterStamp();
    return true;
}

void DatabaseManager::recordMasterStamp() {
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(SettingsKeys::kMasterFileStamp, fileStamp(CoreDatabase::MDATA));
    // Not fatal: an unrecorded build is only done again at the next launch, an unrecorded
    // check only costs the full check again.
    settings->flush();
}

void DatabaseManager::useWriteAheadLog() {
    // Not fatal: the game runs as well on the journal, only with a sync per commit.
    if (!CoreDatabase::getInstance()->useWriteAheadLog(CoreDatabase::IDATA))
        engine::Log::error("the player's data stays on its rollback journal: %s", reasonOf(CoreDatabase::IDATA).c_str());
}

void DatabaseManager::reloadMData() {}

const std::string& DatabaseManager::getFailure() {
    return s_failure;
}

bool DatabaseManager::settingsWereLost() {
    return s_settingsLost;
}

bool DatabaseManager::buildDatabase(CoreDatabase::DB_TYPE type) {
    auto* db = CoreDatabase::getInstance();
    if (!db->beginTransaction(type)) return false;
    // excuteFromFilepath hides the outcome; the build must know it.
    if (!db->excuteScript(db->getDBCreateFilePath(type), type)) {
        db->excuteRollback(type);
        return false;
    }
    return db->endTransaction(type);
}

DatabaseManager::FileState DatabaseManager::inspect(CoreDatabase::DB_TYPE type, bool quick) {
    std::string tables;
    if (!firstText(type, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", &tables))
        return FileState::Damaged;
    if (tables == "0") return FileState::Empty;
    if (quick) return FileState::Healthy;
    // Reads every page's structure: a truncated or overwritten file fails here, not mid-game.
    std::string check;
    if (!firstText(type, "PRAGMA quick_check", &check) || check != "ok") {
        if (!check.empty() && check != "ok") engine::Log::error("database check: %s", check.c_str());
        return FileState::Damaged;
    }
    return FileState::Healthy;
}

std::string DatabaseManager::fileStamp(CoreDatabase::DB_TYPE type) {
    struct stat st {};
    if (::stat(CoreDatabase::getInstance()->getDBFilePath(type).c_str(), &st) != 0) return "";
    char text[128];
    std::snprintf(text, sizeof text, "%lld:%llu:%lld.%09ld:%lld.%09ld", static_cast<long long>(st.st_size),
                  static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_mtim.tv_sec),
                  st.st_mtim.tv_nsec, static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec);
    return text;
}

std::string DatabaseManager::scriptDigest(CoreDatabase::DB_TYPE type) {
    std::string script;
    if (!engine::FileUtils::getInstance()->getContents(CoreDatabase::getInstance()->getDBCreateFilePath(type),
                                                       &script))
        return "";
    // FNV-1a: enough to tell one shipped script from another.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : script) hash = (hash ^ byte) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

bool DatabaseManager::fail(const std::string& reason) {
    s_failure = reason;
    engine::Log::error("%s", reason.c_str());
    return false;
}
