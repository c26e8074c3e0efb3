/*
 * Shows the point total held by ArinaManager, read anew at each redraw, through the plate's
 * showText().
 */
#include "Csb/SceneArena/PartsArenaPoint.h"

#include <string>

#include "Network/ArinaManager.h"

PartsArenaPoint* PartsArenaPoint::create() {
    auto* node = new PartsArenaPoint();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

void PartsArenaPoint::reloadCoin() {
    showText(std::to_string(ArinaManager::getInstance()->getPlayer().point), kTextShare);
}
