/*
 * Loads the draw odds and counts the characters of a rarity.
 */
#include "Database/MDataManager/MDataTableGachaManager.h"

#include "Database/MDataManager/MDataTableCharacterManager.h"

void MDataTableGachaManager::initVectors() {
    odds_.clear();
    MDataGachaRarityOdds::selectGachaRarityOdds(odds_);
}

int MDataTableGachaManager::getGachaRarityCount(int rarity) const {
    int count = 0;
    // Creates and loads the character manager if nothing has used it yet.
    for (const auto& character : MDataTableCharacterManager::getInstance()->getCharacterList())
        if (character.rarity == rarity) ++count;
    return count;
}
