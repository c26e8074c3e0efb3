#pragma once

#include "App/BotCounts.h"
#include "App/BotTutorialPlan.h"

class SceneTutorialBattle;

// The bot's way through the tutorial battle, through touches only: it closes each message,
// taps where the hint points, follows the circle to the party tab, the first member's level-up
// button and the boss button, and waits for the command menu. Past the script it lets go.
class BotTutorial {
public:
    // One action while the script runs; false leaves the step to the ordinary play.
    bool act(BotCounts* counts);

private:
    BotTutorialPlan::View look(SceneTutorialBattle* battle) const;

    int seenStep_ = -1;
};
