// Loads the readable build scripts into in-memory databases and answers queries on them.
#pragma once

#include <sqlcipher/sqlite3.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace datatest {

struct Value {
  int type = SQLITE_NULL;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL
  std::string text;        // every value as text; numbers as SQLite renders them
  long long integer = 0;
  double real = 0.0;
};
using Row = std::vector<Value>;

// One unkeyed in-memory database: plain SQLite behaviour.
class ScriptDb {
 public:
  ScriptDb();
  ~ScriptDb();
  ScriptDb(const ScriptDb&) = delete;
  ScriptDb& operator=(const ScriptDb&) = delete;

  // Runs a whole script inside one transaction, as the game's loader does; "" on success.
  std::string runScript(const std::string& sql);
  // Runs one statement text; "" on success, else the database's message.
  std::string exec(const std::string& sql);
  // All rows of a query; a failing query yields a row-less result and `error`.
  std::vector<Row> query(const std::string& sql, std::string* error = nullptr) const;
  long long scalar(const std::string& sql) const;
  std::set<long long> intSet(const std::string& sql) const;
  long long lastInsertId() const;

 private:
  sqlite3* db_ = nullptr;
};

std::string readFile(const std::string& path);
std::string dataPath(const std::string& file);

// "%d items" -> "d"; "%d:%02d" -> "dd"; "%.0f%%" -> "f"; conversions only, "%%" is skipped.
std::string formatSignature(const std::string& text);

// The master script of one language plus the user script, in one database, loaded once.
struct LoadedData {
  std::string name;    // "ja" or "en"
  std::string error;   // empty when both scripts ran
  std::unique_ptr<ScriptDb> db;
};
const LoadedData& loaded(const std::string& language);

}  // namespace datatest
