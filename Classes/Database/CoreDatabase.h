#pragma once

#include <string>
#include <vector>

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
    void excuteFromFilepath(const std::string& file, DB_TYPE type);

    void beginTransaction(DB_TYPE type);
    void endTransaction(DB_TYPE type);
    void excuteRollback(DB_TYPE type);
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

private:
    friend class DatabaseManager;

    CoreDatabase();
    ~CoreDatabase();
    CoreDatabase(const CoreDatabase&) = delete;
    CoreDatabase& operator=(const CoreDatabase&) = delete;

    static int slot(DB_TYPE type) { return type == MDATA ? 0 : 1; }
    // Counts a write; true when the seam says this one must fail.
    bool takeFailingWrite();
    // Reports an unreadable file (wrong passphrase or damage) once per connection.
    void noteResult(sqlite3* db, int rc);
    // Runs SQL text without counting it as a write; false on failure.
    bool excuteText(const char* sql, DB_TYPE type);
    // Runs a build script; false when it is missing, unreadable or fails.
    bool excuteScript(const std::string& file, DB_TYPE type);

    sqlite3* connections_[2] = {nullptr, nullptr};
    bool unreadableReported_[2] = {false, false};
    int failingWrite_ = 0;
    int writeCount_ = 0;
};
