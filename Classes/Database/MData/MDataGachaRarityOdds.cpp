/*
 * Loads m_gacha_rarity_odds by column position; rarity must be read before weight, as both are
 * plain integers.
 */
#include "Database/MData/MDataGachaRarityOdds.h"

#include "Database/MData/MDataRowReader.h"

void MDataGachaRarityOdds::selectGachaRarityOdds(std::vector<MData::GachaRarityOdds>& out) {
    MDataRowReader::selectAll("m_gacha_rarity_odds", out, [](MDataRowReader& row, MData::GachaRarityOdds& r) {
        row >> r.rarity >> r.weight;
    });
}
