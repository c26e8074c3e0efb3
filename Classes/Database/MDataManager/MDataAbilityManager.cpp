/*
 * Loads the ability table when the manager is created and answers id lookups by linear scan.
 */
#include "Database/MDataManager/MDataAbilityManager.h"

#include "Database/MDataManager/MDataLookup.h"

void MDataAbilityManager::initVectors() {
    abilities_.clear();
    MDataAbility::selectAbility(abilities_);
}

const MData::Ability* MDataAbilityManager::getAbility(int id) const {
    return MDataLookup::findById(abilities_, id);
}
