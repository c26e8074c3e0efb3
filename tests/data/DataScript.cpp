/*
 * Builds in-memory SQLite databases from the SQL scripts and reads them back as plain values.
 * loaded reads the master and the user script, runs each through runScript and caches the outcome
 * per language, errors included. Queries then go through query, on which scalar and intSet are
 * built. formatSignature stands apart and works on text alone.
 */
#include "DataScript.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace datatest {

ScriptDb::ScriptDb() { sqlite3_open(":memory:", &db_); }

// The close succeeds only with no statement left open, which query ensures by finalizing its own.
ScriptDb::~ScriptDb() { sqlite3_close(db_); }

std::string ScriptDb::exec(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return "";
  std::string error = message ? message : "unknown error";
  // SQLite allocated the message, so it is copied first and then freed with SQLite's own function.
  sqlite3_free(message);
  return error;
}

std::string ScriptDb::runScript(const std::string& sql) {
  std::string error = exec("BEGIN;");
  if (!error.empty()) return error;
  error = exec(sql);
  if (!error.empty()) {
    // A failed script leaves none of its rows behind.
    exec("ROLLBACK;");
    return error;
  }
  return exec("COMMIT;");
}

std::vector<Row> ScriptDb::query(const std::string& sql, std::string* error) const {
  std::vector<Row> rows;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db_);
    return rows;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Row row;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      Value v;
      // The type is read first, because the conversions below may change what SQLite reports for
      // it.
      v.type = sqlite3_column_type(stmt, c);
      v.integer = sqlite3_column_int64(stmt, c);
      v.real = sqlite3_column_double(stmt, c);
      const unsigned char* text = sqlite3_column_text(stmt, c);
      // A NULL column gives a null pointer and keeps the empty text. The copy is needed since the
      // pointer dies with the next step.
      if (text) v.text = reinterpret_cast<const char*>(text);
      row.push_back(v);
    }
    rows.push_back(row);
  }
  if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  return rows;
}

long long ScriptDb::scalar(const std::string& sql) const {
  auto rows = query(sql);
  // -1 means no row or a failed query; a NULL, such as SUM over no rows, reads as 0.
  return rows.empty() || rows[0].empty() ? -1 : rows[0][0].integer;
}

std::set<long long> ScriptDb::intSet(const std::string& sql) const {
  std::set<long long> out;
  for (const auto& row : query(sql)) out.insert(row.at(0).integer);
  return out;
}

long long ScriptDb::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string dataPath(const std::string& file) { return std::string(MARBLEWISP_SOURCE_DIR) + "/data/" + file; }

std::string formatSignature(const std::string& text) {
  std::string sig;
  // "%-5.2f" skips the flag "-", then "5.2", and adds "f"; "100%" ends early and adds "?".
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    if (j < text.size() && text[j] == '%') {
      i = j;
      continue;
    }
    while (j < text.size() && std::strchr("-+ #0", text[j])) ++j;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
    while (j < text.size() && std::strchr("hlqjzt", text[j])) ++j;
    if (j >= text.size()) {
      sig += '?';  // a dangling '%' is a broken format
      break;
    }
    char c = text[j];
    // Conversions taking the same kind of argument share one letter.
    if (c == 'i') c = 'd';
    if (c == 'e' || c == 'g') c = 'f';
    sig += c;
    i = j;
  }
  return sig;
}

const LoadedData& loaded(const std::string& language) {
  static std::map<std::string, LoadedData> cache;
  auto it = cache.find(language);
  if (it != cache.end()) return it->second;
  LoadedData data;
  data.name = language;
  data.db = std::make_unique<ScriptDb>();
  const std::string master = readFile(dataPath("mdata_" + language + ".sql"));
  const std::string user = readFile(dataPath("idata.sql"));
  if (master.empty()) {
    data.error = "mdata_" + language + ".sql is missing or empty";
  } else if (user.empty()) {
    data.error = "idata.sql is missing or empty";
  } else {
    data.error = data.db->runScript(master);
    if (!data.error.empty()) data.error = "mdata_" + language + ".sql: " + data.error;
    if (data.error.empty()) {
      data.error = data.db->runScript(user);
      if (!data.error.empty()) data.error = "idata.sql: " + data.error;
    }
  }
  // A map never moves its elements, so references handed out earlier stay valid when another
  // language is added.
  return cache.emplace(language, std::move(data)).first->second;
}

}  // namespace datatest
