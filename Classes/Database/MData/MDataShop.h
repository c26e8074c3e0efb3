#pragma once

#include <string>
#include <vector>

namespace MData {

// One row of m_shop: shop offers.
struct Shop {
    int id = 0;
    std::string name;
    std::string description;
    int price_type = 0;
    std::string price;
    std::string price_format;
    int product_type = 0;
    std::string image;
};

}  // namespace MData

class MDataShop {
public:
    // Appends every row of m_shop, in table order.
    static void selectShop(std::vector<MData::Shop>& out);
};
