#pragma once

#include "Csb/SceneArena/PartsArenaPlate.h"

// The player's arena rank on the home; a player not ranked sees the "not ranked" text.
class PartsArenaRanking : public PartsArenaPlate {
public:
    static constexpr float kTextShare = 0.65f;
    static constexpr int kTextNotRanked = 161;

    static PartsArenaRanking* create();
    void reloadCoin();

protected:
    PartsArenaRanking() = default;
    void redraw() override { reloadCoin(); }
};
