#pragma once

// Sizes that the party data, the battle screens and their rules share.
struct BattleLimits {
    // Party slots, and so party members in a battle.
    static constexpr int kPartySize = 5;
    // Enemies of one wave.
    static constexpr int kMaxWaveSize = 5;
};
