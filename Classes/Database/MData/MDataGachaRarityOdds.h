#pragma once

#include <vector>

namespace MData {

// One row of m_gacha_rarity_odds: relative odds of each rarity in a draw.
struct GachaRarityOdds {
    int rarity = 0;
    int weight = 0;
};

}  // namespace MData

class MDataGachaRarityOdds {
public:
    // Appends every row of m_gacha_rarity_odds, in table order.
    static void selectGachaRarityOdds(std::vector<MData::GachaRarityOdds>& out);
};
