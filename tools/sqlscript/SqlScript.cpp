/*
 * Runs SQL scripts in a private in-memory database and reads the resulting tables back as text.
 * The connection lasts as long as the object, so scripts build on what earlier run() calls left,
 * and readTable() sees their combined result. If opening fails db_ stays null, and both methods
 * then report an error.
 */
#include "SqlScript.h"

#include <sqlcipher/sqlite3.h>

SqlScript::SqlScript() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

SqlScript::~SqlScript() {
    sqlite3_close(db_);
}

bool SqlScript::run(const std::string& script, std::string* error) {
    if (!db_) {
        *error = "cannot open an in-memory database";
        return false;
    }
    char* message = nullptr;
    // Execution stops at the first failing statement; earlier ones that were already committed
    // stay in effect.
    if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    *error = message ? message : sqlite3_errmsg(db_);
    // SQLite allocated the message, so it is freed here, after its text has been copied.
    sqlite3_free(message);
    return false;
}

bool SqlScript::readTable(const std::string& table, std::vector<Row>* rows, std::string* error) const {
    if (!db_) {
        *error = "cannot open an in-memory database";
        return false;
    }
    sqlite3_stmt* exists = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &exists,
                           nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        return false;
    }
    sqlite3_bind_text(exists, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    const int found = sqlite3_step(exists);
    sqlite3_finalize(exists);
    // A missing table counts as success and leaves rows untouched, just as an empty table does.
    if (found == SQLITE_DONE) return true;
    if (found != SQLITE_ROW) {
        *error = sqlite3_errmsg(db_);
        return false;
    }
    // The name was found among the tables, so quoting it is all it needs.
    const std::string query = "SELECT * FROM \"" + table + "\" ORDER BY rowid";
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, query.c_str(), -1, &select, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db_);
        return false;
    }
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        Row row;
        for (int i = 0; i < sqlite3_column_count(select); ++i) {
            // Numbers arrive converted to text, and NULL becomes an empty string. SQLite's pointer
            // lasts only until the next step.
            const unsigned char* text = sqlite3_column_text(select, i);
            row[sqlite3_column_name(select, i)] = text ? reinterpret_cast<const char*>(text) : "";
        }
        // Rows are appended, so the caller's existing ones stay, as do those read before a
        // failure.
        rows->push_back(std::move(row));
    }
    // Read the error before finalizing, while it still describes the failed step.
    if (step != SQLITE_DONE) *error = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    return step == SQLITE_DONE;
}
