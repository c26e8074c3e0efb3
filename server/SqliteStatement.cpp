/*
 * Carries a borrowed prepared statement through one use. Binds do not report failure themselves
 * but remember it, and step then refuses to run, so callers can bind everything first and check
 * once. After step returns false, failed() tells an error from the end of the rows. Column reads
 * only make sense while the last step returned true.
 */
#include "server/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

SqliteStatement::~SqliteStatement() {
    if (!statement_) return;
    // The result is ignored because sqlite3_reset repeats the error of the last step. Resetting
    // keeps the bound values, hence the separate clearing.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SqliteStatement::bindInt(int index, int64_t value) {
    if (!statement_ || sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) bindOk_ = false;
}

void SqliteStatement::bindText(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so value may be a temporary.
    if (!statement_ || sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                                         SQLITE_TRANSIENT) != SQLITE_OK) {
        bindOk_ = false;
    }
}

void SqliteStatement::bindBlob(int index, const std::string& value) {
    if (!statement_ || sqlite3_bind_blob(statement_, index, value.data(), static_cast<int>(value.size()),
                                         SQLITE_TRANSIENT) != SQLITE_OK) {
        bindOk_ = false;
    }
}

bool SqliteStatement::step() {
    if (!valid()) {
        failed_ = true;
        return false;
    }
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) failed_ = true;
    return false;
}

int64_t SqliteStatement::columnInt(int index) const {
    return sqlite3_column_int64(statement_, index);
}

bool SqliteStatement::columnIsNull(int index) const {
    return sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

std::string SqliteStatement::columnText(int index) const {
    const unsigned char* text = sqlite3_column_text(statement_, index);
    // Asked after the text, whose fetch may convert the value and change its length.
    int size = sqlite3_column_bytes(statement_, index);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

std::string SqliteStatement::columnBlob(int index) const {
    const void* blob = sqlite3_column_blob(statement_, index);
    int size = sqlite3_column_bytes(statement_, index);
    // SQLite returns null for a zero-length blob too, so NULL and empty both read as an empty
    // string; columnIsNull tells them apart.
    return blob ? std::string(static_cast<const char*>(blob), static_cast<std::size_t>(size)) : std::string();
}
