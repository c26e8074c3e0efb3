#pragma once

#include <vector>

#include "Database/MData/MDataShop.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_shop: the shop offers, read in table order by the shop screen.
class MDataTableShopManager : public MDataSingleton<MDataTableShopManager> {
public:
    const std::vector<MData::Shop>& getShopList() const { return shops_; }

private:
    friend class MDataSingleton<MDataTableShopManager>;
    MDataTableShopManager() = default;
    void initVectors();

    std::vector<MData::Shop> shops_;
};
