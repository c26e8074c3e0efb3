/*
 * Turns plain lists of members into the bot's next choice, without keeping state or touching the
 * game. Candidates are held as pointers into the caller's vectors, so only ids are handed back; 0,
 * {0, 0} or an empty list means there is nothing to do. Swaps and sales share weakestKind() as
 * their yardstick, so a bench kind good enough to be swapped in is not sold.
 */
#include "App/BotPlan.h"

#include <algorithm>

namespace {
// Null when no member is reachable. On equal worth the earlier member stays.
const BotPlan::Member* weakestKind(const std::vector<BotPlan::Member>& party) {
    const BotPlan::Member* weakest = nullptr;
    for (const BotPlan::Member& m : party)
        if (m.reachable && (!weakest || m.kindPower < weakest->kindPower)) weakest = &m;
    return weakest;
}

// Reachability plays no part here: a copy is worth keeping even if its partner cannot be touched
// now.
bool wantsCopy(const std::vector<BotPlan::Member>& party, int mCharacterId, int maxLimitUp) {
    return std::any_of(party.begin(), party.end(), [&](const BotPlan::Member& m) {
        return m.mCharacterId == mCharacterId && m.limitUp < maxLimitUp;
    });
}
}  // namespace

int BotPlan::pickLevelUp(const std::vector<Member>& party, long coins, long reserve) {
    const Member* best = nullptr;
    for (const Member& m : party) {
        // Spending down to exactly the reserve is allowed: with 450 coins and a reserve of 100, a
        // price of 350 passes and 351 does not.
        if (m.atMax || !m.reachable || static_cast<long>(m.price) + reserve > coins) continue;
        if (!best || m.price < best->price) best = &m;
    }
    return best ? best->iCharacterId : 0;
}

std::pair<int, int> BotPlan::pickPartyChange(const std::vector<Member>& party,
                                             const std::vector<Member>& bench) {
    const Member* weakest = weakestKind(party);
    const Member* strongest = nullptr;
    for (const Member& m : bench)
        if (!strongest || m.kindPower > strongest->kindPower) strongest = &m;
    // Equal kinds are left alone, otherwise two of the same worth could be swapped back and forth
    // for ever.
    if (!weakest || !strongest || strongest->kindPower <= weakest->kindPower) return {0, 0};
    return {weakest->iCharacterId, strongest->iCharacterId};
}

int BotPlan::pickLeader(const std::vector<Member>& party) {
    const Member* leader = nullptr;
    const Member* strongest = nullptr;
    for (const Member& m : party) {
        if (m.leader) leader = &m;
        if (!strongest || m.power > strongest->power) strongest = &m;
    }
    // If the strongest member is out of reach, the second strongest is not offered in its place.
    if (!strongest || strongest->leader || (leader && leader->power >= strongest->power) ||
        !strongest->reachable)
        return 0;
    return strongest->iCharacterId;
}

// With 500 diamonds and 200 held back, 300 may be spent, so an eleven-draw priced at 300 is taken
// and one at 301 is not.
int BotPlan::pickDraw(long diamonds, long singlePrice, long elevenPrice, long reserve) {
    if (diamonds - reserve >= elevenPrice) return 11;
    if (diamonds - reserve >= singlePrice) return 1;
    return 0;
}

std::pair<int, int> BotPlan::pickSynthesis(const std::vector<Member>& party, const std::vector<Member>& bench,
                                           int maxLimitUp) {
    // Party order decides: the first member that has a copy on the bench wins.
    for (const Member& base : party) {
        if (!base.reachable || base.limitUp >= maxLimitUp) continue;
        const Member* material = nullptr;
        for (const Member& m : bench)
            if (m.mCharacterId == base.mCharacterId && (!material || m.level < material->level))
                material = &m;
        if (material) return {base.iCharacterId, material->iCharacterId};
    }
    return {0, 0};
}

std::vector<int> BotPlan::pickSales(const std::vector<Member>& party, const std::vector<Member>& bench,
                                    long boxCount, double capacity, int maxLimitUp) {
    std::vector<int> sales;
    // With a capacity of 100, a box of 75 is not crowded yet and one of 76 is; selling then stops
    // after 26, at 50 left.
    if (static_cast<double>(boxCount) <= capacity * kCrowdedShare) return sales;
    const Member* weakest = weakestKind(party);
    std::vector<const Member*> surplus;
    for (const Member& m : bench) {
        if (wantsCopy(party, m.mCharacterId, maxLimitUp)) continue;
        if (weakest && m.kindPower > weakest->kindPower) continue;
        surplus.push_back(&m);
    }
    // The id settles the last ties, so the same box gives the same sales in the same order.
    std::sort(surplus.begin(), surplus.end(), [](const Member* a, const Member* b) {
        if (a->rarity != b->rarity) return a->rarity < b->rarity;
        return a->level != b->level ? a->level < b->level : a->iCharacterId < b->iCharacterId;
    });
    for (const Member* m : surplus) {
        if (static_cast<double>(boxCount - static_cast<long>(sales.size())) <= capacity * kAfterSalesShare)
            break;
        sales.push_back(m->iCharacterId);
    }
    return sales;
}
