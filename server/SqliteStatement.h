#pragma once

#include <cstdint>
#include <string>

struct sqlite3_stmt;

// A borrowed, already prepared statement: binds by position, steps, reads columns, and is
// reset and unbound when it goes out of scope so the connection can reuse it.
class SqliteStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool valid() const { return statement_ != nullptr && bindOk_; }

    void bindInt(int index, int64_t value);
    void bindText(int index, const std::string& value);
    void bindBlob(int index, const std::string& value);

    // True with a row to read; false when done or failed (see failed()).
    bool step();
    bool failed() const { return failed_; }

    int64_t columnInt(int index) const;
    bool columnIsNull(int index) const;
    std::string columnText(int index) const;
    std::string columnBlob(int index) const;

private:
    sqlite3_stmt* statement_;
    bool bindOk_ = true;
    bool failed_ = false;
};
