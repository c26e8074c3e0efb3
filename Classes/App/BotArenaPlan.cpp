/*
 * Picks the arena party by power and finds one slot change at a time, so that repeated calls after
 * each swap lead to the wanted party.
 */
#include "App/BotArenaPlan.h"

#include <algorithm>

std::vector<int> BotArenaPlan::strongest(const std::vector<BotPlan::Member>& owned) {
    std::vector<BotPlan::Member> sorted = owned;
    std::sort(sorted.begin(), sorted.end(), [](const BotPlan::Member& a, const BotPlan::Member& b) {
        // The id settles equal power, so the result doesn't depend on the input order.
        return a.power != b.power ? a.power > b.power : a.iCharacterId < b.iCharacterId;
    });
    std::vector<int> ids;
    for (const BotPlan::Member& m : sorted) {
        if (ids.size() == kSlots) break;
        ids.push_back(m.iCharacterId);
    }
    return ids;
}

// Slots {7, 0, 9} with wanted {9, 7, 4} give slot 1 and id 4. Once every wanted character is
// placed the result is -1, even if a slot is empty.
BotArenaPlan::Swap BotArenaPlan::nextSwap(const Slots& slots, const std::vector<int>& wanted) {
    auto held = [&slots](int id) { return std::find(slots.begin(), slots.end(), id) != slots.end(); };
    auto isWanted = [&wanted](int id) { return std::find(wanted.begin(), wanted.end(), id) != wanted.end(); };
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slots[static_cast<size_t>(slot)] > 0 && isWanted(slots[static_cast<size_t>(slot)])) continue;
        for (int id : wanted)
            if (!held(id)) return {slot, id};
    }
    return {};
}
