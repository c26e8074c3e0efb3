/*
 * Creates the diamond counter and shows the user's diamond total, read afresh at each reload,
 * through the base class's fitted label.
 */
#include "Csb/Common/PartsDiamond.h"

#include "Database/IDataTable/User/IDataTableUserManager.h"

PartsDiamond* PartsDiamond::create() {
    auto* d = new PartsDiamond();
    if (!d->init()) {
        d->release();
        return nullptr;
    }
    d->autorelease();
    return d;
}

void PartsDiamond::reloadDiamond() {
    showAmount(IDataTableUserManager::getInstance()->getDiamond());
}
