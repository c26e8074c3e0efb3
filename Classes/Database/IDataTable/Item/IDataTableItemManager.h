#pragma once

#include <vector>

#include "Database/MDataManager/MDataSingleton.h"
#include "Database/IDataTable/Item/IDataTableItem.h"

// The items owned, one row per master item, in memory. Gains also count item deeds.
class IDataTableItemManager : public MDataSingleton<IDataTableItemManager> {
public:
    using Item = IDataTableItem::Item;

    void initVectors();

    // In ascending i_item_id.
    const std::vector<Item>& getItemVector() const { return items_; }

    bool selectItem(int iid, Item* out) const;
    bool selectItemByMid(int masterId, Item* out) const;
    bool existItem(int masterId) const;

    // False when the item is already owned; iid then receives the owned row's id.
    bool insertItem(int masterId, int* iid);
    // One more piece, never past the item's max_count.
    bool addCount(int iid);

private:
    friend class MDataSingleton<IDataTableItemManager>;
    IDataTableItemManager() = default;

    const Item* findByMid(int masterId) const;

    std::vector<Item> items_;
};
