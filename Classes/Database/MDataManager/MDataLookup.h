#pragma once

#include <vector>

// Linear scans over a loaded table: the tables are small, and where ids repeat the first
// row in table order wins.
namespace MDataLookup {

template <class Record, class Pred>
const Record* findFirst(const std::vector<Record>& rows, Pred pred) {
    for (const Record& row : rows)
        if (pred(row)) return &row;
    return nullptr;
}

template <class Record>
const Record* findById(const std::vector<Record>& rows, int id) {
    return findFirst(rows, [id](const Record& row) { return row.id == id; });
}

template <class Record, class Pred>
void appendIf(const std::vector<Record>& rows, std::vector<Record>& out, Pred pred) {
    for (const Record& row : rows)
        if (pred(row)) out.push_back(row);
}

template <class Record, class Pred>
std::vector<Record> copyIf(const std::vector<Record>& rows, Pred pred) {
    std::vector<Record> out;
    appendIf(rows, out, pred);
    return out;
}

}  // namespace MDataLookup
