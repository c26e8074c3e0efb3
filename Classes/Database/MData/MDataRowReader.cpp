/*
 * Steps through a SELECT and hands each row to a callback as a stream of columns; each >> reads
 * one column and moves column_ on by one.
 */
#include "Database/MData/MDataRowReader.h"

#include <sqlcipher/sqlite3.h>

#include "Database/CoreDatabase.h"

void MDataRowReader::forEachRow(const std::string& table, const std::function<void(MDataRowReader&)>& onRow) {
    auto* db = CoreDatabase::getInstance();
    sqlite3_stmt* stmt = db->select("SELECT * FROM " + table, CoreDatabase::MDATA);
    while (db->existNext(stmt)) {
        // A fresh reader for each row starts again at column 0.
        MDataRowReader row(stmt);
        onRow(row);
    }
    CoreDatabase::finalize(stmt);
}

MDataRowReader& MDataRowReader::operator>>(int& value) {
    value = sqlite3_column_int(stmt_, column_++);
    return *this;
}

MDataRowReader& MDataRowReader::operator>>(float& value) {
    value = static_cast<float>(sqlite3_column_double(stmt_, column_++));
    return *this;
}

MDataRowReader& MDataRowReader::operator>>(std::string& value) {
    const auto* text = sqlite3_column_text(stmt_, column_);
    // Asked after sqlite3_column_text, so the length is that of the UTF-8 text; column_ moves only
    // after both calls.
    const int bytes = sqlite3_column_bytes(stmt_, column_);
    ++column_;
    value =
        text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)) : std::string();
    return *this;
}
