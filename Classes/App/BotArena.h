#pragma once

#include <string>

// The bot's visits to the arena, through touches only: from the hub every few minutes it opens
// the arena tab, names itself on the first visit, puts its three strongest characters in the
// arena party, fights one match, claims the arena missions and goes back.
class BotArena {
public:
    // Between two visits the bot plays the hub (about three minutes).
    static constexpr long kVisitSteps = 5400;
    // A visit that gets nowhere on the home gives up after this many actions there; the time
    // the match and the loading take is not counted.
    static constexpr int kVisitActions = 120;
    static constexpr const char* kName = "Wisp Bot";
    // Party changes tried in one visit before it fights with the party it has.
    static constexpr int kSwapsPerVisit = 6;

    // One action when a visit is due or under way; false leaves the step to the rest of the bot.
    bool act(long step);
    long matches() const { return matches_; }

private:
    enum class Phase { None, Entering, Home, Fighting, Leaving };

    bool atHome();
    bool inChooser();
    bool inNamePopup();
    bool inBattle();
    void endVisit();

    Phase phase_ = Phase::None;
    long nextVisit_ = BotArena::kVisitSteps;
    int actions_ = 0;
    int swapSlot_ = -1;
    int swapIn_ = 0;
    int swapsTried_ = 0;
    bool fought_ = false;
    bool missionsVisited_ = false;
    long matches_ = 0;
};
