#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3_stmt;

// Reads one row of a master table column by column, in the table's column order.
class MDataRowReader {
public:
    // Runs "SELECT * FROM <table>" on the master database and calls onRow for every row in result
    // order. A missing or unreadable table gives no rows.
    static void forEachRow(const std::string& table, const std::function<void(MDataRowReader&)>& onRow);

    // Appends one record per row, filled by fill(row, record).
    template <class Record, class Fill>
    static void selectAll(const std::string& table, std::vector<Record>& out, Fill fill) {
        forEachRow(table, [&](MDataRowReader& row) {
            Record record{};
            fill(row, record);
            out.push_back(std::move(record));
        });
    }

    MDataRowReader& operator>>(int& value);
    MDataRowReader& operator>>(float& value);        // read as a double
    MDataRowReader& operator>>(std::string& value);  // NULL reads as empty

private:
    explicit MDataRowReader(sqlite3_stmt* stmt) : stmt_(stmt) {}

    sqlite3_stmt* stmt_;
    int column_ = 0;
};
