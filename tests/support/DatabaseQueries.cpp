/*
 * Small SQL helpers that let tests write and read rows directly through CoreDatabase, past the
 * data managers and whatever those have cached.
 */
#include "support/DatabaseQueries.h"

#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include "Database/CoreDatabase.h"

void execSql(const std::string& sql, int dbType) {
    CoreDatabase* db = CoreDatabase::getInstance();
    db->setFailingWrite(0);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(db->queryExcute(sql, static_cast<CoreDatabase::DB_TYPE>(dbType))) << sql;
}

int countRows(const std::string& sql, int dbType) {
    auto* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, static_cast<CoreDatabase::DB_TYPE>(dbType));
    if (!stmt) return -1;
    int rows = 0;
    while (db->existNext(stmt)) ++rows;
    CoreDatabase::finalize(stmt);
    return rows;
}

int firstInt(const std::string& sql, int dbType) {
    auto* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, static_cast<CoreDatabase::DB_TYPE>(dbType));
    // A stored -1 looks the same as no row, and SQL NULL reads as 0.
    const int value = db->existNext(stmt) ? sqlite3_column_int(stmt, 0) : -1;
    CoreDatabase::finalize(stmt);
    return value;
}
