/*
 * Mirrors the collected master ids in a set, so that a lookup needs no query; initVectors fills
 * the set and has to run before the lookups.
 */
#include "Database/IDataTable/Collection/IDataTableCollectionManager.h"

#include <vector>

#include "Database/IDataTable/Collection/IDataTableCollection.h"

void IDataTableCollectionManager::initVectors() {
    std::vector<IDataTableCollection::Collection> rows;
    IDataTableCollection::selectCollection(rows);
    collection_.clear();
    for (const IDataTableCollection::Collection& row : rows) collection_.insert(row.m_character_id);
}

bool IDataTableCollectionManager::existCollection(int masterId) const {
    return collection_.count(masterId) != 0;
}

bool IDataTableCollectionManager::insertCollectionIfNotExist(int masterId) {
    if (existCollection(masterId)) return true;
    // The row is written before the set changes: after a failed write the id still counts as
    // missing and a later call tries again.
    if (!IDataTableCollection::insertCollection(masterId)) return false;
    collection_.insert(masterId);
    return true;
}
