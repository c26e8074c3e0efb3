/*
 * Creates an autoreleased help page container, or null when init fails.
 */
#include "Csb/SceneHelp/PartsHelpDetail.h"

PartsHelpDetail* PartsHelpDetail::create() {
    auto* d = new PartsHelpDetail();
    if (!d->init()) {
        d->release();
        return nullptr;
    }
    d->autorelease();
    return d;
}
