/*
 * Loads m_shop by column position; price is read as text, while the price and product types are
 * integers.
 */
#include "Database/MData/MDataShop.h"

#include "Database/MData/MDataRowReader.h"

void MDataShop::selectShop(std::vector<MData::Shop>& out) {
    MDataRowReader::selectAll("m_shop", out, [](MDataRowReader& row, MData::Shop& r) {
        row >> r.id >> r.name >> r.description >> r.price_type >> r.price >> r.price_format >>
            r.product_type >> r.image;
    });
}
