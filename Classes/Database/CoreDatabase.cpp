/*
 * Keeps two encrypted SQLite files open, one for master data and one for user data, and runs
 * reads, writes and nested transactions on them. Each slot has its own connection, cached
 * statements, nesting depth, lost-transaction mark and last logged failure. Writes pass through
 * queryExcute or countedWrite, which count and run them, record the result and, outside a
 * transaction, either clear the failure state or settle the file. Reads go through select,
 * existNext and finalize. Each successful beginTransaction needs one endTransaction or
 * excuteRollback, even after SQLite has dropped the transaction itself.
 */
#include "Database/CoreDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Common/GameAssert.h"
#include "Common/GameSecrets.h"
#include "Common/Utility.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

namespace {

CoreDatabase* s_instance = nullptr;

const char* const kMasterFileName = "mFonm0y8w3";
const char* const kUserFileName = "6LkLBAqU4r";
const char* const kMasterScriptJa = "mdata7.sql";
const char* const kMasterScriptEn = "mdata7_en.sql";
const char* const kUserScript = "idata7.sql";

bool isMaster(CoreDatabase::DB_TYPE type) {
    return type == CoreDatabase::MDATA;
}

int scriptKey(CoreDatabase::DB_TYPE type) {
    return isMaster(type) ? GameSecrets::masterScriptKey() : GameSecrets::userScriptKey();
}

// Binds texts to ?1..?n and steps the statement to its end.
int runBound(sqlite3_stmt* stmt, const std::vector<std::string>& texts) {
    const int count = sqlite3_bind_parameter_count(stmt);
    // Surplus texts are accepted because runAllBound hands the same list to each statement: with 3
    // texts, a statement that uses only ?1 binds just the first. Too few texts is an error before
    // anything is stepped.
    if (count > static_cast<int>(texts.size())) return SQLITE_RANGE;
    for (int i = 1; i <= count; ++i) {
        const std::string& text = texts[i - 1];
        const int rc =
            sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) return rc;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Every statement of the text in turn, each with the same texts bound.
int runAllBound(sqlite3* db, const std::string& sql, const std::vector<std::string>& texts) {
    const char* tail = sql.c_str();
    const char* const end = tail + sql.size();
    while (tail < end) {
        sqlite3_stmt* stmt = nullptr;
        // SQLite moves tail past the statement it compiled, which drives the loop. Text holding
        // only blanks or a comment gives a null stmt and is passed over. The first failure ends
        // the run; earlier statements are undone only if an open transaction is rolled back.
        int rc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), &stmt, &tail);
        if (rc == SQLITE_OK && stmt) rc = runBound(stmt, texts);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace

CoreDatabase* CoreDatabase::getInstance() {
    if (!s_instance) {
        s_instance = new CoreDatabase();
        s_instance->open();
    }
    return s_instance;
}

void CoreDatabase::deleteInstance() {
    delete s_instance;
    s_instance = nullptr;
}

CoreDatabase::CoreDatabase() = default;

CoreDatabase::~CoreDatabase() {
    close();
}

void CoreDatabase::open() {
    newFile(MDATA);
    newFile(IDATA);
}

// Opens or creates the file of one slot with fresh state, dropping the old connection first. On
// failure the slot keeps a null connection, so later selects return null and writes fail.
bool CoreDatabase::newFile(DB_TYPE type) {
    const int s = slot(type);
    forgetConnection(s);
    unreadableReported_[s] = false;
    loggedFailure_[s] = 0;
    depth_[s] = 0;
    lost_[s] = false;

    std::string reason;
    if (!engine::FileUtils::getInstance()->ensureWritablePath(&reason)) {
        engine::Log::error("database directory unusable: %s", reason.c_str());
        return false;
    }
    const std::string path = getDBFilePath(type);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        engine::Log::error("cannot open database file %s: %s", path.c_str(),
                           db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return false;
    }
    const std::string passphrase = getCipherKey(type);
    // Setting the key does not test it. A wrong passphrase first shows as SQLITE_NOTADB when the
    // file is read, and noteResult logs that case.
    if (sqlite3_key(db, passphrase.data(), static_cast<int>(passphrase.size())) != SQLITE_OK) {
        engine::Log::error("cannot set the key of database file %s", path.c_str());
        sqlite3_close_v2(db);
        return false;
    }
    if (!isMaster(type)) sqlite3_commit_hook(db, &CoreDatabase::refuseArmedCommit, this);
    connections_[s] = db;
    return true;
}

void CoreDatabase::forgetConnection(int s) {
    statements_[s].clear();
    // close_v2 defers the close until a forgotten statement is finalized instead of failing.
    sqlite3_close_v2(connections_[s]);
    connections_[s] = nullptr;
}

int CoreDatabase::refuseArmedCommit(void* self) {
    return static_cast<CoreDatabase*>(self)->refuseCommit_ ? 1 : 0;
}

void CoreDatabase::close() {
    for (int s = 0; s < 2; ++s) {
        forgetConnection(s);
        depth_[s] = 0;
        lost_[s] = false;
    }
}

bool CoreDatabase::removeFile(DB_TYPE type) {
    // The connection to the old file is useless once it is gone.
    const int s = slot(type);
    forgetConnection(s);
    depth_[s] = 0;
    lost_[s] = false;

    const std::string path = getDBFilePath(type);
    // A journal or log left by a crash belongs to the old file.
    for (const char* companion : {"-journal", "-wal", "-shm"}) std::remove((path + companion).c_str());
    return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

sqlite3* CoreDatabase::getDB(DB_TYPE type) {
    return connections_[slot(type)];
}

// The caller owns the statement and must pass it to finalize. Null means there is no connection or
// the SQL did not compile.
sqlite3_stmt* CoreDatabase::select(const std::string& sql, DB_TYPE type) {
    sqlite3* db = getDB(type);
    if (!db) return nullptr;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        noteResult(db, rc, false);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

// Steps to the next row and returns the same statement, or null at the end or on an error. Callers
// need to keep their own pointer for finalize, as getLastInsertId does.
sqlite3_stmt* CoreDatabase::existNext(sqlite3_stmt* stmt) {
    if (!stmt) return nullptr;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return stmt;
    if (rc != SQLITE_DONE) noteResult(sqlite3_db_handle(stmt), rc, false);
    return nullptr;
}

void CoreDatabase::finalize(sqlite3_stmt* stmt) {
    sqlite3_finalize(stmt);
}

bool CoreDatabase::queryExcute(const std::string& sql, DB_TYPE type) {
    // Remembered so that an ordinary failure is reported only when this write changed the logged
    // code. A first SQLITE_FULL changes it from 0 and is reported; a second one leaves it alone
    // and stays silent.
    const int logged = loggedFailure_[slot(type)];
    const bool refused = takeFailingWrite();
    armCommit(type, false);
    const bool ok = !refused && excuteText(sql.c_str(), type);
    refuseCommit_ = false;
    // Inside a transaction success is not final yet: the rows are stored only by the outer COMMIT,
    // so endTransaction or excuteRollback does this part.
    if (depth_[slot(type)] == 0) ok ? noteWriteStored(type) : settle(type);
    if (!ok && (refused || !getDB(type) || loggedFailure_[slot(type)] != logged)) GAME_ASSERT_REPORT();
    return ok;
}

// Shared frame for the bound writes: run receives the connection and returns an SQLite code. A
// slot without a connection, or with a lost transaction, gets SQLITE_MISUSE without run being
// called. The failure is reported under the name in caller.
template <class Run>
bool CoreDatabase::countedWrite(DB_TYPE type, const char* caller, Run run) {
    const int s = slot(type);
    const int logged = loggedFailure_[s];
    const bool refused = takeFailingWrite();
    bool ok = false;
    if (!refused) {
        sqlite3* db = getDB(type);
        armCommit(type, false);
        const int rc = !db || lost_[s] ? SQLITE_MISUSE : run(db);
        refuseCommit_ = false;
        ok = noteStatement(type, rc);
    }
    if (!refused && depth_[s] == 0) ok ? noteWriteStored(type) : settle(type);
    // A failure that goes on (a full disk) is reported when it starts, not at every write.
    if (!ok && (refused || !getDB(type) || loggedFailure_[s] != logged)) gameAssertReport(__FILE__, caller, __LINE__);
    return ok;
}

bool CoreDatabase::queryExcuteWithTexts(const std::string& sql, const std::vector<std::string>& texts,
                                        DB_TYPE type) {
    return countedWrite(type, __func__, [&](sqlite3* db) { return runAllBound(db, sql, texts); });
}

bool CoreDatabase::queryExcuteWithInts(const std::string& sql, std::initializer_list<long long> values,
                                       DB_TYPE type) {
    return countedWrite(type, __func__, [&](sqlite3* db) {
        return statements_[slot(type)].run(db, sql, values.begin(), static_cast<int>(values.size()));
    });
}

void CoreDatabase::excuteFromFilepath(const std::string& file, DB_TYPE type) {
    excuteScript(file, type);
}

bool CoreDatabase::excuteScript(const std::string& file, DB_TYPE type) {
    std::string script;
    if (!engine::FileUtils::getInstance()->getContents(file, &script)) {
        // Reported under the entry point the callers know.
        gameAssertReport(__FILE__, "excuteFromFilepath", __LINE__);
        return false;
    }
    // The file holds the SQL XORed with the key of its type. The decoded script runs as one
    // counted write, however many statements it has.
    return queryExcute(Utility::xorValue(script, scriptKey(type)), type);
}

namespace {

std::string savepointSql(const char* verb, int depth) {
    return std::string(verb) + " nest" + std::to_string(depth) + ";";
}

}  // namespace

// Only the outermost level is a real transaction; deeper ones are savepoints named after the
// depth. Three calls in a row run BEGIN, SAVEPOINT nest1 and SAVEPOINT nest2, leaving depth_ at 3.
bool CoreDatabase::beginTransaction(DB_TYPE type) {
    const int s = slot(type);
    if (lost_[s]) {
        GAME_ASSERT_REPORT();
        return false;
    }
    const bool ok = depth_[s] == 0 ? excuteCached("BEGIN;", type)
                                   : excuteCached(savepointSql("SAVEPOINT", depth_[s]), type);
    if (!ok) {
        GAME_ASSERT_REPORT();
        return false;
    }
    ++depth_[s];
    return true;
}

bool CoreDatabase::endTransaction(DB_TYPE type) {
    const int s = slot(type);
    if (depth_[s] == 0) {
        GAME_ASSERT_REPORT();
        return false;
    }
    if (lost_[s]) return closeLostLevel(type);
    if (depth_[s] > 1) {
        // Decremented first because the savepoint was named with the depth before its begin: at
        // depth 2 this releases nest1.
        --depth_[s];
        if (excuteCached(savepointSql("RELEASE", depth_[s]), type)) return true;
        GAME_ASSERT_REPORT();
        // excuteRollback lowers the depth itself, so it is restored here for it to reach the same
        // savepoint.
        ++depth_[s];
        excuteRollback(type);
        return false;
    }
    armCommit(type, true);
    const bool ok = excuteCached("COMMIT;", type);
    refuseCommit_ = false;
    // A failed COMMIT may have set lost_ while depth_ was still 1. Both are cleared whatever the
    // outcome, since excuteCached would otherwise refuse the ROLLBACK below.
    depth_[s] = 0;
    lost_[s] = false;
    if (ok) {
        noteWriteStored(type);
        return true;
    }
    GAME_ASSERT_REPORT();
    // SQLite rolls back on some failed commits (disk full, a refused hook) and not on others.
    if (sqlite3* db = getDB(type); db && !sqlite3_get_autocommit(db)) excuteCached("ROLLBACK;", type);
    settle(type);
    return false;
}

bool CoreDatabase::excuteRollback(DB_TYPE type) {
    const int s = slot(type);
    if (depth_[s] == 0) {
        GAME_ASSERT_REPORT();
        return false;
    }
    if (lost_[s]) {
        closeLostLevel(type);
        if (depth_[s] == 0) settle(type);
        return true;  // already undone by the database
    }
    --depth_[s];
    // ROLLBACK TO undoes the work but keeps the savepoint on the stack, so a RELEASE must follow.
    // From depth 3 this runs ROLLBACK TO nest2 and RELEASE nest2, and the two outer levels stay
    // open.
    const bool ok = depth_[s] == 0
                        ? excuteCached("ROLLBACK;", type)
                        : excuteText((savepointSql("ROLLBACK TO", depth_[s]) + savepointSql("RELEASE", depth_[s])).c_str(),
                                     type);
    if (!ok) GAME_ASSERT_REPORT();
    if (depth_[s] == 0) settle(type);
    return ok;
}

void CoreDatabase::settle(DB_TYPE type) {
    sqlite3* db = getDB(type);
    if (!db) return;
    // A rollback that could not write its pages back leaves the file to be restored from its
    // journal by the next read; reading until that succeeds means the managers' reload that
    // follows sees the restored rows rather than an error.
    for (int attempt = 0; attempt < kSettleAttempts; ++attempt) {
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    }
}

bool CoreDatabase::getLastInsertId(int* out, DB_TYPE type) {
    sqlite3_stmt* stmt = select("select last_insert_rowid()", type);
    const bool found = out && existNext(stmt);
    if (found) *out = sqlite3_column_int(stmt, 0);
    finalize(stmt);
    return found;
}

std::string CoreDatabase::getDBFilePath(DB_TYPE type) {
    return engine::FileUtils::getInstance()->getWritablePath() +
           (isMaster(type) ? kMasterFileName : kUserFileName);
}

std::string CoreDatabase::getDBCreateFilePath(DB_TYPE type) {
    if (!isMaster(type)) return kUserScript;
    return engine::Device::getLanguage() == engine::Device::Language::Japanese ? kMasterScriptJa
                                                                               : kMasterScriptEn;
}

std::string CoreDatabase::getCipherKey(DB_TYPE type) {
    return isMaster(type) ? GameSecrets::masterPassphrase() : GameSecrets::userPassphrase();
}

// Makes the nth write from now fail without running, for example the third with n = 3. Later
// writes run again, and 0 turns this off.
void CoreDatabase::setFailingWrite(int n) {
    failingWrite_ = n;
    writeCount_ = 0;
}

void CoreDatabase::setFailingCommit(int n) {
    failingCommit_ = n;
    commitCount_ = 0;
}

// Counts commits of the user file and arms the hook for the chosen one. Callers reset
// refuseCommit_ after the statement so that it cannot catch a later commit.
void CoreDatabase::armCommit(DB_TYPE type, bool commitStatement) {
    // A write outside any transaction commits by itself; inside one only the COMMIT does.
    if (isMaster(type) || (!commitStatement && depth_[slot(type)] > 0)) return;
    ++commitCount_;
    refuseCommit_ = failingCommit_ > 0 && commitCount_ == failingCommit_;
}

int CoreDatabase::getWriteCount() const {
    return writeCount_;
}

bool CoreDatabase::takeFailingWrite() {
    ++writeCount_;
    return failingWrite_ > 0 && writeCount_ == failingWrite_;
}

// Read errors are kept in lastError_ but logged only when the file is unreadable, once per
// opening. Write errors are logged when their code differs from the last one logged.
void CoreDatabase::noteResult(sqlite3* db, int rc, bool write) {
    const int s = !db ? -1 : db == connections_[0] ? 0 : db == connections_[1] ? 1 : -1;
    if (s < 0 || rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    lastError_[s] = sqlite3_errmsg(db);
    const char* file = sqlite3_db_filename(db, "main");
    const bool unreadable = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
    if (unreadable && !unreadableReported_[s]) {
        unreadableReported_[s] = true;
        engine::Log::error("database file %s is unreadable: wrong passphrase or damaged file", file ? file : "?");
    }
    // A full disk fails every write until space returns: say so once, not once per frame.
    if (!write || loggedFailure_[s] == rc) return;
    loggedFailure_[s] = rc;
    if (!unreadable) engine::Log::error("database %s: %s", file ? file : "?", lastError_[s].c_str());
}

// Called for a successful write outside a transaction or a successful COMMIT, so a success inside
// an open transaction does not end a run of failures.
void CoreDatabase::noteWriteStored(DB_TYPE type) {
    if (loggedFailure_[slot(type)] != 0)
        engine::Log::info("database %s: writes are stored again", getDBFilePath(type).c_str());
    loggedFailure_[slot(type)] = 0;
    lastError_[slot(type)].clear();
}

bool CoreDatabase::excuteText(const char* sql, DB_TYPE type) {
    sqlite3* db = getDB(type);
    if (!db || lost_[slot(type)]) return false;
    return noteStatement(type, sqlite3_exec(db, sql, nullptr, nullptr, nullptr));
}

bool CoreDatabase::excuteCached(const std::string& sql, DB_TYPE type) {
    const int s = slot(type);
    sqlite3* db = getDB(type);
    if (!db || lost_[s]) return false;
    return noteStatement(type, statements_[s].run(db, sql, nullptr, 0));
}

bool CoreDatabase::noteStatement(DB_TYPE type, int rc) {
    noteResult(getDB(type), rc, true);
    if (rc != SQLITE_OK) noteTransactionLost(type);
    return rc == SQLITE_OK;
}

bool CoreDatabase::useWriteAheadLog(DB_TYPE type) {
    sqlite3_stmt* stmt = select("PRAGMA journal_mode=WAL", type);
    const bool found = existNext(stmt) != nullptr;
    const unsigned char* mode = found ? sqlite3_column_text(stmt, 0) : nullptr;
    const bool logged = mode && std::strcmp(reinterpret_cast<const char*>(mode), "wal") == 0;
    finalize(stmt);
    // NORMAL is only safe with the log: with a rollback journal a power cut could corrupt the file.
    return logged && excuteText("PRAGMA synchronous=NORMAL", type);
}

// Autocommit is off between BEGIN and its end, so finding it on while depth_ is above 0 means the
// transaction has gone.
void CoreDatabase::noteTransactionLost(DB_TYPE type) {
    const int s = slot(type);
    sqlite3* db = getDB(type);
    // On a full disk or an I/O error SQLite may roll the whole transaction back by itself; the
    // writes that follow would then be stored one by one, so they are refused instead.
    if (depth_[s] > 0 && !lost_[s] && db && sqlite3_get_autocommit(db)) lost_[s] = true;
}

// Lets callers unwind a lost transaction level by level: from depth 3 it takes three calls, and
// the third clears lost_. The result is false so that endTransaction can return it as its own
// failure.
bool CoreDatabase::closeLostLevel(DB_TYPE type) {
    const int s = slot(type);
    if (--depth_[s] == 0) lost_[s] = false;
    return false;
}
