#pragma once

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// Prepared statements of one connection kept by their SQL text, so the game's frequent writes
// are parsed once. Cleared before the connection closes: a kept statement holds it open.
class StatementCache {
public:
    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Runs sql (one statement) with values bound to ?1..?n, to its end; SQLite's result code.
    int run(sqlite3* db, const std::string& sql, const long long* values, int count);
    void clear();

private:
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};
