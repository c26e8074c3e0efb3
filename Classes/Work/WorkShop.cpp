/*
 * Prices shop offers by the number of pieces owned and carries out a purchase. withCurrentPrice
 * turns an offer's base price into the price to pay, and buyItem charges the text it is given
 * without recalculating it. Both find the item through the offer's product_type and read the
 * player's holding from the item table.
 */
#include "Work/WorkShop.h"

#include <climits>

#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MData/MDataShop.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/UserTransaction.h"

int WorkShop::calculatePrice(int basePrice, int owned) {
    const long long base = basePrice;
    // Multiplying before halving keeps the odd half: base 5 with 2 owned gives 5 + 10 / 2 = 10,
    // where halving first would give 9. The 64-bit type holds the product of any two ints.
    const long long price = base + base * owned / 2;
    if (price > INT_MAX) return INT_MAX;
    if (price < INT_MIN) return INT_MIN;
    return static_cast<int>(price);
}

bool WorkShop::parsePrice(const std::string& text, int* price) {
    if (text.empty()) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Checking after each digit stops long texts before value itself can overflow. On failure
        // *price is left untouched.
        if (value > INT_MAX) return false;
    }
    if (price) *price = static_cast<int>(value);
    return true;
}

bool WorkShop::isListed(int priceType) {
    return priceType < kHiddenPriceTypeFirst || priceType > kHiddenPriceTypeLast;
}

int WorkShop::getOwnedCount(const MData::Shop& row) {
    const MData::Item* item = MDataTableItemManager::getInstance()->getShopItem(row.product_type);
    IDataTableItemManager::Item owned;
    if (!item || !IDataTableItemManager::getInstance()->selectItemByMid(item->id, &owned)) return 0;
    return owned.count;
}

bool WorkShop::isFullyOwned(const MData::Shop& row) {
    const MData::Item* item = MDataTableItemManager::getInstance()->getShopItem(row.product_type);
    // Without the ownership test, an unowned item with a max_count of 0 would pass as fully owned,
    // because 0 >= 0.
    if (!item || !IDataTableItemManager::getInstance()->existItem(item->id)) return false;
    return getOwnedCount(row) >= item->max_count;
}

// Pass the offer with its base price, not a result of this method: base 100 with 2 owned gives
// 200, and a second pass would give 400.
MData::Shop WorkShop::withCurrentPrice(const MData::Shop& row) {
    MData::Shop current = row;
    int base = 0;
    // A price that is no number stays as it is; such an offer is never sold.
    if (parsePrice(row.price, &base)) current.price = std::to_string(calculatePrice(base, getOwnedCount(row)));
    return current;
}

bool WorkShop::buyItem(const MData::Shop& row) {
    const MData::Item* item = MDataTableItemManager::getInstance()->getShopItem(row.product_type);
    if (!item) return false;
    IDataTableItemManager* items = IDataTableItemManager::getInstance();
    IDataTableItemManager::Item owned;
    const bool has = items->selectItemByMid(item->id, &owned);
    // The maximum and the purse are checked before the transaction opens, so a refused sale writes
    // nothing.
    if (has && owned.count >= item->max_count) return false;
    int price = 0;
    if (row.price_type == kPriceTypeDiamond) {
        // Diamonds never go below zero, so a short purse would otherwise buy at a discount.
        if (!parsePrice(row.price, &price) || IDataTableUserManager::getInstance()->getDiamond() < price) return false;
    }

    UserTransaction transaction(UserTransaction::kReloadUser | UserTransaction::kReloadItems |
                                UserTransaction::kReloadRecords);
    if (!transaction.begun()) return false;
    if (row.price_type == kPriceTypeDiamond && !IDataTableUserManager::getInstance()->updateDiamond(-price))
        return false;
    // A first piece needs a new row, while further pieces raise the count of the row found above.
    const bool stored = has ? items->addCount(owned.i_item_id) : items->insertItem(item->id, nullptr);
    if (!stored) return false;
    return transaction.commit();
}
