/*
 * Builds SQL text from a printf format, or takes finished SQL with separate values, and runs it on
 * the user database through CoreDatabase. No state is kept here; success or failure goes back to
 * the caller as a bool.
 */
#include "Database/IDataTable/IDataStatement.h"

#include <cstdarg>
#include <cstdio>

#include "Database/CoreDatabase.h"

namespace {

// Prints twice: once without a buffer to learn the length, then into a string of that size. The
// first pass reads a copy, because a va_list can't be walked twice. A format error gives an empty
// string.
std::string formatSql(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return std::string();
    // One char more for the zero that vsnprintf writes at the end; the resize cuts it off again.
    std::string sql(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(&sql[0], sql.size(), format, args);
    sql.resize(static_cast<size_t>(length));
    return sql;
}

}  // namespace

bool IDataStatement::execute(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string sql = formatSql(format, args);
    va_end(args);
    return CoreDatabase::getInstance()->queryExcute(sql, CoreDatabase::IDATA);
}

bool IDataStatement::insert(int* newId, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string sql = formatSql(format, args);
    va_end(args);
    CoreDatabase* db = CoreDatabase::getInstance();
    if (!db->queryExcute(sql, CoreDatabase::IDATA)) return false;
    return db->getLastInsertId(newId, CoreDatabase::IDATA);
}

bool IDataStatement::executeWithInts(const std::string& sql, std::initializer_list<long long> values) {
    return CoreDatabase::getInstance()->queryExcuteWithInts(sql, values, CoreDatabase::IDATA);
}

bool IDataStatement::executeWithTexts(const std::string& sql, const std::vector<std::string>& texts) {
    return CoreDatabase::getInstance()->queryExcuteWithTexts(sql, texts, CoreDatabase::IDATA);
}
