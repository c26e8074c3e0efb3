#pragma once

#include <vector>

#include "Database/MData/MDataGachaRarityOdds.h"
#include "Database/MDataManager/MDataSingleton.h"

// m_gacha_rarity_odds: the weight of each rarity in a draw.
class MDataTableGachaManager : public MDataSingleton<MDataTableGachaManager> {
public:
    // In table order, as the draw reads them.
    const std::vector<MData::GachaRarityOdds>& getGachaRarityOddsList() const { return odds_; }
    // The number of m_character rows of that rarity.
    int getGachaRarityCount(int rarity) const;

private:
    friend class MDataSingleton<MDataTableGachaManager>;
    MDataTableGachaManager() = default;
    void initVectors();

    std::vector<MData::GachaRarityOdds> odds_;
};
