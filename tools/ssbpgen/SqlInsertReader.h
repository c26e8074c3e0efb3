#pragma once

#include <map>
#include <string>
#include <vector>

// Reads the rows a build script inserts into one table.
class SqlInsertReader {
public:
    using Row = std::map<std::string, std::string>;

    // Every row of every "INSERT INTO <table> (columns) VALUES (...), ...;" of the script, in
    // order, by column name; texts unquoted, NULL as "". False with a reason when a statement
    // of that table is malformed.
    static bool readTable(const std::string& script, const std::string& table, std::vector<Row>* rows,
                          std::string* error);
};
