#include "App/BotPlan.h"

int BotPlan::pickLevelUp(const std::vector<Member>& party, long coins, long reserve) {
    const Member* best = nullptr;
    for (const Member& m : party) {
        if (m.atMax || !m.reachable || static_cast<long>(m.price) + reserve > coins) continue;
        if (!best || m.price < best->price) best = &m;
    }
    return best ? best->iCharacterId : 0;
}

std::pair<int, int> BotPlan::pickPartyChange(const std::vector<Member>& party, const std::vector<Member>& bench) {
    const Member* weakest = nullptr;
    for (const Member& m : party)
        if (m.reachable && (!weakest || m.power < weakest->power)) weakest = &m;
    const Member* strongest = nullptr;
    for (const Member& m : bench)
        if (!strongest || m.power > strongest->power) strongest = &m;
    if (!weakest || !strongest || strongest->power <= weakest->power) return {0, 0};
    return {weakest->iCharacterId, strongest->iCharacterId};
}

int BotPlan::pickLeader(const std::vector<Member>& party) {
    const Member* leader = nullptr;
    const Member* strongest = nullptr;
    for (const Member& m : party) {
        if (m.leader) leader = &m;
        if (!strongest || m.power > strongest->power) strongest = &m;
    }
    if (!strongest || strongest->leader || (leader && leader->power >= strongest->power) || !strongest->reachable)
        return 0;
    return strongest->iCharacterId;
}

int BotPlan::pickDraw(long diamonds, long singlePrice, long elevenPrice, long reserve) {
    if (diamonds - reserve >= elevenPrice) return 11;
    if (diamonds - reserve >= singlePrice) return 1;
    return 0;
}
