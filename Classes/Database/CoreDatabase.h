#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Database/StatementCache.h"

struct sqlite3;
struct sqlite3_stmt;

// The two encrypted game databases (master and user) and one connection to each, kept for
// the life of the process: opening and keying costs a key derivation every time.
class CoreDatabase {
public:
    enum DB_TYPE { MDATA = 0, IDATA = 1 };  // any non-zero value means the user database

    static CoreDatabase* getInstance();
    static void deleteInstance();  // closes both connections (tests, data-dir change)

    void open();
    bool newFile(DB_TYPE type);
    void close();
    bool removeFile(DB_TYPE type);

    sqlite3* getDB(DB_TYPE type);
    sqlite3_stmt* select(const std::string& sql, DB_TYPE type);  // nullptr when preparation fails
    sqlite3_stmt* existNext(sqlite3_stmt* stmt);  // stmt while a row is available, else nullptr
    static void finalize(sqlite3_stmt* stmt);

    bool queryExcute(const std::string& sql, DB_TYPE type);
    // Same, with ?1..?n bound as texts: every text that comes from a player or a server goes through this.
    bool queryExcuteWithTexts(const std::string& sql, const std::vector<std::string>& texts, DB_TYPE type);
    // Same, one statement with ?1..?n bound as whole numbers: prepared once and kept, for the
    // writes the battle makes all the time.
    bool queryExcuteWithInts(const std::string& sql, std::initializer_list<long long> values, DB_TYPE type);
    void excuteFromFilepath(const std::string& file, DB_TYPE type);

    // Transactions nest: inside an open one, begin sets a savepoint, end releases it and
    // rollback returns to it, so an inner operation never commits the outer one early.
    bool beginTransaction(DB_TYPE type);
    // False when the commit (or release) failed; the transaction is then rolled back.
    bool endTransaction(DB_TYPE type);
    bool excuteRollback(DB_TYPE type);
    int getTransactionDepth(DB_TYPE type) const { return depth_[slot(type)]; }
    // SQLite's message for the last failure on that database, until a write is stored again.
    const std::string& getLastError(DB_TYPE type) const { return lastError_[slot(type)]; }
    // False (and out untouched) when the value cannot be read.
    bool getLastInsertId(int* out, DB_TYPE type);

    std::string getDBFilePath(DB_TYPE type);
    std::string getDBCreateFilePath(DB_TYPE type);
    std::string getCipherKey(DB_TYPE type);

    // Test seam: the n-th write (queryExcute / queryExcuteWithTexts, 1-based, counted from this call)
    // fails like a database error, with its assertion report; 0 turns it off. BEGIN/COMMIT/ROLLBACK
    // of the transaction calls are not counted.
    void setFailingWrite(int n);
    int getWriteCount() const;  // writes since the last setFailingWrite
    // Test seam: the n-th commit on the user database (1-based, counted from this call: an
    // outermost COMMIT, or a write outside any transaction, which commits by itself) is refused
    // by SQLite itself (a commit hook), which rolls it back; 0 turns it off.
    void setFailingCommit(int n);

private:
    friend class DatabaseManager;

    CoreDatabase();
    ~CoreDatabase();
    CoreDatabase(const CoreDatabase&) = delete;
    CoreDatabase& operator=(const CoreDatabase&) = delete;

    static int slot(DB_TYPE type) { return type == MDATA ? 0 : 1; }
    // Counts a write; true when the seam says this one must fail.
    bool takeFailingWrite();
    // Keeps SQLite's message of a failure; a failed write logs it once per kind of failure in
    // a row. An unreadable file (wrong passphrase or damage) is reported once per connection.
    void noteResult(sqlite3* db, int rc, bool write);
    static int refuseArmedCommit(void* self);
    // Counts a commit the next statement makes and arms the seam when it is the one to refuse.
    void armCommit(DB_TYPE type, bool commitStatement);
    // A write reached the file: the next failure is news again.
    void noteWriteStored(DB_TYPE type);
    void noteTransactionLost(DB_TYPE type);
    // After a failure outside any transaction: makes the file readable again if it can.
    void settle(DB_TYPE type);
    static constexpr int kSettleAttempts = 8;
    // Leaves one level of a transaction the database already rolled back; always false.
    bool closeLostLevel(DB_TYPE type);
    // Runs SQL text without counting it as a write; false on failure.
    bool excuteText(const char* sql, DB_TYPE type);
    // Same for one statement, prepared once and kept (the transaction verbs).
    bool excuteCached(const std::string& sql, DB_TYPE type);
    // The result of a statement run outside the cache or inside it, noted the same way.
    bool noteStatement(DB_TYPE type, int rc);
    // A write with the seams, the failure notes and the settling of queryExcute around run(db);
    // failures are reported under the caller's name.
    template <class Run>
    bool countedWrite(DB_TYPE type, const char* caller, Run run);
    // Drops the kept statements of a connection before it closes.
    void forgetConnection(int s);
    // Runs a build script; false when it is missing, unreadable or fails.
    bool excuteScript(const std::string& file, DB_TYPE type);
    // Commits append to a log that is synced only when it is folded back into the file, instead
    // of a journal written, synced twice and deleted per commit; a killed process keeps every
    // commit. False (and the file left in its journal mode) when the switch is refused.
    bool useWriteAheadLog(DB_TYPE type);

    sqlite3* connections_[2] = {nullptr, nullptr};
    StatementCache statements_[2];
    bool unreadableReported_[2] = {false, false};
    int loggedFailure_[2] = {0, 0};  // result code last logged, until a statement succeeds
    std::string lastError_[2];
    int depth_[2] = {0, 0};
    bool lost_[2] = {false, false};  // the database ended the open transaction itself
    int failingWrite_ = 0;
    int writeCount_ = 0;
    int failingCommit_ = 0;
    int commitCount_ = 0;
    bool refuseCommit_ = false;
};
