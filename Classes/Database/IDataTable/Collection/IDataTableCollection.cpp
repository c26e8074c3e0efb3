/*
 * Loads the rows of i_collection_character into a caller's vector and adds rows one at a time,
 * keeping nothing in memory itself.
 */
#include "Database/IDataTable/Collection/IDataTableCollection.h"

#include "Database/IDataTable/IDataRowReader.h"
#include "Database/IDataTable/IDataStatement.h"

void IDataTableCollection::selectCollection(std::vector<Collection>& out) {
    IDataRowReader::forEachRow("SELECT * FROM i_collection_character", [&out](IDataRowReader& row) {
        Collection c;
        // Read by position, so the master id has to stay the table's first column.
        row >> c.m_character_id;
        out.push_back(c);
    });
}

bool IDataTableCollection::insertCollection(int masterId) {
    return IDataStatement::execute("INSERT INTO i_collection_character (m_character_id) VALUES (%d)", masterId);
}
