/*
 * Runs SQL through statements kept by their text: the first run of a text prepares it, and later
 * runs only bind new values, step to the end and reset.
 */
#include "Database/StatementCache.h"

#include <sqlcipher/sqlite3.h>

StatementCache::~StatementCache() {
    clear();
}

int StatementCache::run(sqlite3* db, const std::string& sql, const long long* values, int count) {
    sqlite3_stmt*& stmt = statements_[sql];
    if (!stmt) {
        const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
        // Text that holds no statement, such as a lone comment, prepares with SQLITE_OK and a null
        // stmt, hence the second test. Erasing keeps no null entry behind.
        if (rc != SQLITE_OK || !stmt) {
            sqlite3_finalize(stmt);
            statements_.erase(sql);
            return rc != SQLITE_OK ? rc : SQLITE_MISUSE;
        }
    }
    if (sqlite3_bind_parameter_count(stmt) != count) return SQLITE_RANGE;
    int rc = SQLITE_OK;
    for (int i = 0; i < count && rc == SQLITE_OK; ++i) rc = sqlite3_bind_int64(stmt, i + 1, values[i]);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Reset at once: a statement left mid-way would keep its transaction open.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

void StatementCache::clear() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
}
