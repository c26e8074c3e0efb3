#pragma once

#include <string>

// dbType is a CoreDatabase::DB_TYPE, passed as an int to keep the database header out.

// Runs fixture SQL as it is, with no write set to fail; a failure fails the test.
void execSql(const std::string& sql, int dbType);
// Number of rows a query yields (-1 when it cannot be prepared).
int countRows(const std::string& sql, int dbType);
// The first column of the first row as an int (-1 when there is none).
int firstInt(const std::string& sql, int dbType);
