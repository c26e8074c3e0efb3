#pragma once

#include "Csb/SceneArena/PartsArenaPlate.h"

// The player's arena points on the home.
class PartsArenaPoint : public PartsArenaPlate {
public:
    static constexpr float kTextShare = 0.65f;

    static PartsArenaPoint* create();
    void reloadCoin();

protected:
    PartsArenaPoint() = default;
    void redraw() override { reloadCoin(); }
};
