/*
 * Loads the shop rows that getShopList() exposes without copying.
 */
#include "Database/MDataManager/MDataTableShopManager.h"

void MDataTableShopManager::initVectors() {
    shops_.clear();
    MDataShop::selectShop(shops_);
}
