/*
 * Runs a select on the user database and hands each row to a callback, which pulls out the columns
 * with >>. Each >> moves one column on, so the reads must follow the column order.
 */
#include "Database/IDataTable/IDataRowReader.h"

#include <sqlcipher/sqlite3.h>

#include "Database/CoreDatabase.h"

void IDataRowReader::forEachRow(const std::string& sql, const std::function<void(IDataRowReader&)>& onRow) {
    CoreDatabase* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select(sql, CoreDatabase::IDATA);
    while (db->existNext(stmt)) {
        // A new reader per row, so that reading starts again at column 0.
        IDataRowReader row(stmt);
        onRow(row);
    }
    CoreDatabase::finalize(stmt);
}

IDataRowReader& IDataRowReader::operator>>(int& value) {
    value = sqlite3_column_int(stmt_, column_++);
    return *this;
}

IDataRowReader& IDataRowReader::operator>>(bool& value) {
    value = sqlite3_column_int(stmt_, column_++) != 0;
    return *this;
}

IDataRowReader& IDataRowReader::operator>>(std::string& value) {
    const int column = column_++;
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // SQLite's own byte count is used, which keeps a text with a zero byte inside whole.
    value.assign(text ? reinterpret_cast<const char*>(text) : "", text ? sqlite3_column_bytes(stmt_, column) : 0);
    return *this;
}
