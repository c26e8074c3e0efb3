/*
 * Loads, inserts and updates rows of i_item by direct statements; the rows in memory belong to the
 * caller.
 */
#include "Database/IDataTable/Item/IDataTableItem.h"

#include "Database/IDataTable/IDataRowReader.h"
#include "Database/IDataTable/IDataStatement.h"

void IDataTableItem::selectItem(std::vector<Item>& out) {
    IDataRowReader::forEachRow("SELECT * FROM i_item ORDER BY i_item_id ASC", [&out](IDataRowReader& row) {
        Item item;
        // By position: the columns must stay in the order row id, master id, count.
        row >> item.i_item_id >> item.m_item_id >> item.count;
        out.push_back(item);
    });
}

// The row id is chosen by the database and comes back through newIid.
bool IDataTableItem::insertItem(int masterId, int count, int* newIid) {
    return IDataStatement::insert(newIid, "INSERT INTO i_item (m_item_id,count) VALUES (%d,%d)", masterId, count);
}

bool IDataTableItem::updateCount(int iid, int count) {
    return IDataStatement::execute("UPDATE i_item SET count = %d WHERE i_item_id = %d", count, iid);
}
