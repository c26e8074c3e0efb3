/*
 * Shows the player's rank from ArinaManager through the plate's showText(); ArenaRules::rankText
 * turns the number into text and is given the fallback wording.
 */
#include "Csb/SceneArena/PartsArenaRanking.h"

#include "Common/CommonText.h"
#include "Network/ArinaManager.h"
#include "Work/ArenaRules.h"

PartsArenaRanking* PartsArenaRanking::create() {
    auto* node = new PartsArenaRanking();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

void PartsArenaRanking::reloadCoin() {
    showText(ArenaRules::rankText(ArinaManager::getInstance()->getPlayer().rank, CommonText::get(kTextNotRanked)),
             kTextShare);
}
