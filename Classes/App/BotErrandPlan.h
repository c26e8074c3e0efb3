#pragma once

#include <vector>

// The bot's quest and shop decisions as pure rules over plain values, checked by tables.
class BotErrandPlan {
public:
    // Boss losses in a row on one quest before the bot falls back to an easier one.
    static constexpr int kLossesBeforeRetreat = 3;

    struct Offer {
        int id = 0;
        int price = 0;         // the current price the cell shows
        bool enabled = false;  // the cell takes a touch
        bool atLimit = false;  // owned up to the maximum
    };

    struct Quest {
        int id = 0;
        int bossLevel = 0;
        bool cleared = false;
        bool locked = false;
    };

    // The cheapest offer the diamonds pay for with more than the reserve left; 0 when none.
    static int pickPurchase(const std::vector<Offer>& offers, long diamonds, long reserve);
    // The strongest unlocked quest already cleared other than the current one; 0 when none.
    static int pickRetreat(const std::vector<Quest>& quests, int current);
    // The easiest unlocked quest not cleared yet; 0 when none or it is the current one.
    static int pickAdvance(const std::vector<Quest>& quests, int current);
};
