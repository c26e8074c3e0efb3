/*
 * Keeps the owned items in a vector beside the i_item table. A gain writes the row first, then
 * changes the vector, then counts an item deed through IDataTableRecordManager. Lookups search
 * only the vector, so initVectors has to run before them. insertItem takes the first piece of an
 * item, addCount each further one.
 */
#include "Database/IDataTable/Item/IDataTableItemManager.h"

#include <algorithm>

#include "Common/GameAssert.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"

void IDataTableItemManager::initVectors() {
    items_.clear();
    IDataTableItem::selectItem(items_);
}

// The result points into items_ and is valid only until the vector is reloaded or grows.
const IDataTableItemManager::Item* IDataTableItemManager::findByMid(int masterId) const {
    for (const Item& item : items_) {
        if (item.m_item_id == masterId) return &item;
    }
    return nullptr;
}

bool IDataTableItemManager::selectItem(int iid, Item* out) const {
    for (const Item& item : items_) {
        if (item.i_item_id == iid) {
            *out = item;
            return true;
        }
    }
    return false;
}

bool IDataTableItemManager::selectItemByMid(int masterId, Item* out) const {
    const Item* item = findByMid(masterId);
    if (!item) return false;
    *out = *item;
    return true;
}

bool IDataTableItemManager::existItem(int masterId) const {
    return findByMid(masterId) != nullptr;
}

bool IDataTableItemManager::insertItem(int masterId, int* iid) {
    // Nothing is written or counted for an owned item; the row id handed back is the one addCount
    // expects.
    if (const Item* owned = findByMid(masterId)) {
        if (iid) *iid = owned->i_item_id;
        return false;
    }
    // Unknown ids are reported but kept: the drop already happened.
    if (!MDataTableItemManager::getInstance()->getItem(masterId)) GAME_ASSERT_REPORT();
    Item item;
    item.m_item_id = masterId;
    item.count = 1;
    // The insert fills in i_item_id, so the copy pushed next already carries its row id.
    if (!IDataTableItem::insertItem(masterId, item.count, &item.i_item_id)) return false;
    items_.push_back(item);
    if (iid) *iid = item.i_item_id;
    return IDataTableRecordManager::getInstance()->updateRecord(1, MDataTableMissionManager::MISSION_TYPE_ITEM);
}

bool IDataTableItemManager::addCount(int iid) {
    // iid is the row id, not the master id.
    auto it = std::find_if(items_.begin(), items_.end(), [iid](const Item& item) { return item.i_item_id == iid; });
    if (it == items_.end()) {
        GAME_ASSERT_REPORT();
        return false;
    }
    int count = it->count + 1;
    if (const MData::Item* master = MDataTableItemManager::getInstance()->getItem(it->m_item_id)) {
        // With a max_count of 99, a count of 98 becomes 99 and stays there: the next call cuts 100
        // back to 99, yet still counts a deed.
        count = std::min(count, master->max_count);
    } else {
        // Without a master row no limit is known, and the count goes up by one uncapped.
        GAME_ASSERT_REPORT();
    }
    // Memory follows only a stored count, so that a caller's rollback finds both alike.
    if (!IDataTableItem::updateCount(iid, count)) return false;
    it->count = count;
    return IDataTableRecordManager::getInstance()->updateRecord(1, MDataTableMissionManager::MISSION_TYPE_ITEM);
}
