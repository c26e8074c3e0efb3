#pragma once

#include <map>
#include <string>
#include <vector>

namespace artgen {

// The rows of the multi-row INSERTs in an SQL build script, as text values keyed by column.
// Only as much SQL as our data scripts use: INSERT INTO t (cols) VALUES (...), (...);
using SqlRow = std::map<std::string, std::string>;
std::map<std::string, std::vector<SqlRow>> parseInserts(const std::string& sql);

}  // namespace artgen
