#pragma once

#include "App/BotCounts.h"
#include "App/BotErrandPlan.h"

#include <vector>

namespace engine {
class Node;
}
class SceneBattle;

// The bot's visits to the quest select, the shop and the help, through touches only: it falls
// back to an easier cleared quest after three boss losses in a row and returns to the next one
// once that boss falls; it buys an item when the diamonds exceed its price plus the draw
// reserve; it reads the help once.
class BotErrands {
public:
    // Between two shop visits.
    static constexpr long kShopVisitSteps = 1800;
    // A visit that gets nowhere gives up after this many actions.
    static constexpr int kVisitActions = 30;
    static constexpr float kDragDistance = 250.0f;
    static constexpr int kDragSteps = 5;

    // The diamonds kept for a draw.
    static long drawReserve();
    // Taps a row of the menu or the help list when it is in view.
    static bool tapMenuRow(engine::Node* list, int row);

    // One action when a visit is due or under way; false leaves the step to the rest of the bot.
    bool act(long step);
    // Adds what it did to the run's counts.
    void addTo(BotCounts& counts) const;

private:
    enum class Goal { None, Quest, Shop, Help };

    void watchBossFight(SceneBattle* battle);
    bool startVisit(long step, SceneBattle* battle);
    bool inQuestSelect();
    bool inShop();
    bool inHelp();
    bool answerPopup();
    bool closeTop();
    bool dragUp(engine::Node* node);
    std::vector<BotErrandPlan::Offer> shopOffers() const;

    Goal goal_ = Goal::None;
    int actions_ = 0;
    long nextShopVisit_ = 0;
    // The end of the boss fight under way is counted once.
    bool bossCounted_ = false;
    int lossQuest_ = 0;
    int lossStreak_ = 0;
    // The quest the bot fell back from; it returns once the easier boss falls.
    bool retreated_ = false;
    bool wantAdvance_ = false;
    int targetQuest_ = 0;
    int pendingQuest_ = 0;
    int targetOffer_ = 0;
    long itemsBefore_ = 0;
    int helpStep_ = 0;
    bool helpSeen_ = false;
    long questChanges_ = 0;
    long purchases_ = 0;
};
