#pragma once

#include <string>

namespace MData {
struct Shop;
}

// The shop's rules: an offer sells one piece of its item for diamonds, up to the item's
// maximum, at a price that rises with the pieces already owned.
class WorkShop {
public:
    // m_shop.price_type of offers paid with diamonds.
    static constexpr int kPriceTypeDiamond = 0;
    // Offers of these price types are never listed.
    static constexpr int kHiddenPriceTypeFirst = 2;
    static constexpr int kHiddenPriceTypeLast = 7;

    // Pure rules.
    // base + base × owned / 2 in integers, kept within int.
    static int calculatePrice(int basePrice, int owned);
    // A price text of decimal digits only; false for anything else (empty, signs, spaces).
    static bool parsePrice(const std::string& text, int* price);
    static bool isListed(int priceType);

    // Over the game's data.
    // Pieces of the offer's item the player owns; 0 when none or the offer names no item.
    static int getOwnedCount(const MData::Shop& row);
    // The player owns the offer's item up to its maximum.
    static bool isFullyOwned(const MData::Shop& row);
    // The offer with its price text replaced by the price the player pays now.
    static MData::Shop withCurrentPrice(const MData::Shop& row);

    // Sells one piece of the offer's item for the offer's price text (the current price, as
    // withCurrentPrice gives it), as one transaction. False, with nothing stored, when the
    // offer names no item, the item is at its maximum, the diamonds do not reach the price or
    // any write fails.
    static bool buyItem(const MData::Shop& row);
};
