#pragma once

#include <vector>

#include "Database/MData/MDataItem.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_item: the collectible items, each granting an ability.
class MDataTableItemManager : public MDataSingleton<MDataTableItemManager> {
public:
    // m_shop.product_type: which item a shop offer sells.
    using PRODUCT_TYPE = int;

    const MData::Item* getItem(int id) const;
    bool selectItem(int id, MData::Item* out) const;
    // The items that drop in the quest, in table order.
    void selectItemListFromQuest(int questId, std::vector<MData::Item>& out) const;
    std::vector<MData::Item> getItemByQuest(int questId) const;
    // The item a shop offer of that product type sells; nullptr for a type that names none.
    const MData::Item* getShopItem(PRODUCT_TYPE type) const;
    // The master item id a product type sells, 0 for none.
    static int getShopItemId(PRODUCT_TYPE type);

    const std::vector<MData::Item>& getItemList() const { return items_; }

private:
    friend class MDataSingleton<MDataTableItemManager>;
    MDataTableItemManager() = default;
    void initVectors();

    std::vector<MData::Item> items_;
};
