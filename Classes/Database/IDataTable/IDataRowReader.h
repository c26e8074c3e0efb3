#pragma once

#include <functional>
#include <string>

struct sqlite3_stmt;

// One result row of a user-table select, read column by column from the left: the readers
// take the columns of "SELECT *" by position.
class IDataRowReader {
public:
    // Runs sql on the user database and calls onRow for every row; a statement that fails to
    // prepare gives no rows.
    static void forEachRow(const std::string& sql, const std::function<void(IDataRowReader&)>& onRow);

    IDataRowReader& operator>>(int& value);
    IDataRowReader& operator>>(bool& value);         // any non-zero integer is true
    IDataRowReader& operator>>(std::string& value);  // NULL reads as empty

private:
    explicit IDataRowReader(sqlite3_stmt* stmt) : stmt_(stmt) {}

    sqlite3_stmt* stmt_;
    int column_ = 0;
};
