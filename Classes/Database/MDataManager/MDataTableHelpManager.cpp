/*
 * Loads the help rows when the manager is created and finds them by id.
 */
#include "Database/MDataManager/MDataTableHelpManager.h"

#include "Database/MDataManager/MDataLookup.h"

void MDataTableHelpManager::initVectors() {
    helps_.clear();
    MDataHelp::selectHelp(helps_);
}

const MData::Help* MDataTableHelpManager::getHelp(int id) const {
    return MDataLookup::findById(helps_, id);
}
