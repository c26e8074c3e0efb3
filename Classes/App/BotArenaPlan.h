#pragma once

#include <array>
#include <vector>

#include "App/BotPlan.h"

// The bot's arena decisions as pure rules over plain values.
class BotArenaPlan {
public:
    static constexpr int kSlots = 3;
    using Slots = std::array<int, kSlots>;  // i_character_id per arena slot, 0 or less empty

    struct Swap {
        int slot = -1;  // 0 to 2; -1 when the party is as wanted
        int iCharacterId = 0;
    };

    // The strongest members, strongest first (ties by the lower id), at most three.
    static std::vector<int> strongest(const std::vector<BotPlan::Member>& owned);
    // The first slot that holds none of the wanted characters, and the first wanted one held
    // by no slot.
    static Swap nextSwap(const Slots& slots, const std::vector<int>& wanted);
};
