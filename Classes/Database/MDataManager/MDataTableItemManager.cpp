/*
 * Loads the item rows and finds them by id, by quest or by shop product type. A shop lookup takes
 * two steps: a fixed table turns the product type into an item id, and getItem() turns that id
 * into a row.
 */
#include "Database/MDataManager/MDataTableItemManager.h"

#include "Database/MDataManager/MDataLookup.h"

namespace {

struct ProductItem {
    int productType;
    int itemId;
};

// Fixed by the shop's product codes; type 2 sells no item.
const ProductItem kProductItems[] = {{1, 2},  {3, 96}, {4, 95}, {5, 94}, {6, 65},
                                     {7, 98}, {8, 97}, {9, 99}, {10, 1}};

}  // namespace

void MDataTableItemManager::initVectors() {
    items_.clear();
    MDataItem::selectItem(items_);
}

const MData::Item* MDataTableItemManager::getItem(int id) const {
    return MDataLookup::findById(items_, id);
}

// A missing row or a null out gives false without a report, and nothing is written.
bool MDataTableItemManager::selectItem(int id, MData::Item* out) const {
    const MData::Item* item = getItem(id);
    if (!item || !out) return false;
    *out = *item;
    return true;
}

void MDataTableItemManager::selectItemListFromQuest(int questId, std::vector<MData::Item>& out) const {
    MDataLookup::appendIf(items_, out,
                          [questId](const MData::Item& item) { return item.m_quest_id == questId; });
}

std::vector<MData::Item> MDataTableItemManager::getItemByQuest(int questId) const {
    std::vector<MData::Item> out;
    selectItemListFromQuest(questId, out);
    return out;
}

// Type 3 gives 96, while type 2 has no entry and gives 0.
int MDataTableItemManager::getShopItemId(PRODUCT_TYPE type) {
    for (const ProductItem& entry : kProductItems)
        if (entry.productType == type) return entry.itemId;
    return 0;
}

const MData::Item* MDataTableItemManager::getShopItem(PRODUCT_TYPE type) const {
    const int itemId = getShopItemId(type);
    // nullptr has two causes: the type sells no item, or the item table lacks the row.
    return itemId ? getItem(itemId) : nullptr;
}
