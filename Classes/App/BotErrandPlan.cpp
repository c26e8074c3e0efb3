/*
 * Chooses a purchase or a quest in one pass that keeps the best candidate so far; on a tie the one
 * listed first stays.
 */
#include "App/BotErrandPlan.h"

// With price 100 and reserve 300, 400 diamonds are refused and 401 are enough.
int BotErrandPlan::pickPurchase(const std::vector<Offer>& offers, long diamonds, long reserve) {
    const Offer* best = nullptr;
    for (const Offer& offer : offers) {
        if (!offer.enabled || offer.atLimit || diamonds <= static_cast<long>(offer.price) + reserve) continue;
        if (!best || offer.price < best->price) best = &offer;
    }
    return best ? best->id : 0;
}

int BotErrandPlan::pickRetreat(const std::vector<Quest>& quests, int current) {
    const Quest* best = nullptr;
    for (const Quest& quest : quests) {
        if (quest.id == current || quest.locked || !quest.cleared) continue;
        if (!best || quest.bossLevel > best->bossLevel) best = &quest;
    }
    return best ? best->id : 0;
}

// The current quest takes part in the comparison: if it is the easiest one uncleared, the result
// is 0, not the next harder quest.
int BotErrandPlan::pickAdvance(const std::vector<Quest>& quests, int current) {
    const Quest* best = nullptr;
    for (const Quest& quest : quests) {
        if (quest.locked || quest.cleared) continue;
        if (!best || quest.bossLevel < best->bossLevel) best = &quest;
    }
    return best && best->id != current ? best->id : 0;
}
