#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// Writes of the user tables: one formatted statement each, run on the user database. Only
// numbers are formatted into the text; texts from a player or a server are bound.
class IDataStatement {
public:
    static bool execute(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Executes an insert and hands back the new row id; false when either step fails.
    static bool insert(int* newId, const char* format, ...) __attribute__((format(printf, 2, 3)));
    // ?1..?n of sql receive whole numbers; the statement is prepared once and kept.
    static bool executeWithInts(const std::string& sql, std::initializer_list<long long> values);
    // ?1..?n of sql receive texts as bound parameters.
    static bool executeWithTexts(const std::string& sql, const std::vector<std::string>& texts);
};
