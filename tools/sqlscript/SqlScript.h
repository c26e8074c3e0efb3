#pragma once

#include <map>
#include <string>
#include <vector>

struct sqlite3;

// A build script run in an in-memory database, read back table by table.
class SqlScript {
public:
    using Row = std::map<std::string, std::string>;

    SqlScript();
    ~SqlScript();
    SqlScript(const SqlScript&) = delete;
    SqlScript& operator=(const SqlScript&) = delete;

    // Runs the statements of `script`. False with the database's reason when one fails.
    bool run(const std::string& script, std::string* error);
    // Every row of the table in insertion order, by column name; values as text, NULL as "".
    // A table the scripts did not create has no rows.
    bool readTable(const std::string& table, std::vector<Row>* rows, std::string* error) const;

private:
    sqlite3* db_ = nullptr;
};
