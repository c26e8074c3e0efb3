/*
 * Declares the stateless statements on i_record; updateRecord takes a difference, insertRecord a
 * starting count.
 */
#pragma once

#include <vector>

#include "Database/IDataTable/Record/Record.h"

// The statements of i_record.
class IDataTableRecord {
public:
    static void selectRecord(std::vector<IData::Record>& out);
    static bool updateRecord(int amount, int type);
    static bool insertRecord(int type, int count, int* newId);
};
