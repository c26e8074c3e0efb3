#pragma once

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}
class PartsGachaAnimeBase;

// The bot's visits to the Summon tab, through touches only: when the diamonds pay for a draw
// beyond the reserve it confirms one (eleven when it can), pulls the lever with a drag, skips
// what a player may skip, and leaves the reveal back to the battle.
class BotGacha {
public:
    static constexpr long kVisitSteps = 900;
    // The drag of the lever: from high on the machine, down past the pull distance.
    static constexpr float kLeverStartY = 950.0f;
    static constexpr float kLeverDrag = 200.0f;
    static constexpr int kDragSteps = 5;

    BotGacha();
    ~BotGacha();
    BotGacha(const BotGacha&) = delete;
    BotGacha& operator=(const BotGacha&) = delete;

    // One action when the gacha is on screen or a visit is due; false leaves the step to others.
    bool act(long step);
    // Characters drawn (an eleven-draw counts eleven).
    long draws() const { return draws_; }
    // A finger dragged down the standing machine, as far as a player pulls its lever.
    static bool pullLever();

private:
    bool onMachine(PartsGachaAnimeBase* machine);
    bool onScreen(long step);
    bool startVisit(long step);

    long draws_ = 0;
    long nextVisit_ = 0;
    // The machine whose draw is counted, held so that the next machine cannot be given its
    // address and be taken for it.
    engine::RefPtr<PartsGachaAnimeBase> counted_;
};
