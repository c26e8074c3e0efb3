#pragma once

#include <utility>
#include <vector>

// The bot's growth decisions as pure rules over plain values, so they can be checked by tables.
class BotPlan {
public:
    // Coins the bot keeps back after a level-up.
    static constexpr long kCoinReserve = 100;
    // Diamonds the bot keeps back after a draw (for items).
    static constexpr long kDiamondReserve = 200;
    // The box counts as crowded above this share of its capacity; sales bring it down to the
    // second share.
    static constexpr double kCrowdedShare = 0.75;
    static constexpr double kAfterSalesShare = 0.5;

    struct Member {
        int iCharacterId = 0;
        int mCharacterId = 0;
        int rarity = 0;
        int level = 0;
        int limitUp = 0;
        int price = 0;       // of the next level, as the cell shows it
        bool atMax = false;  // no level-up offered
        long power = 0;      // current HP + attack + defence
        long kindPower = 0;  // the same at a level shared by all: what the kind is worth
        bool leader = false;
        bool reachable = true;  // its cell or icon can be touched now
    };

    // The party member whose next level is cheapest among those the coins pay for while keeping
    // the reserve; 0 when none.
    static int pickLevelUp(const std::vector<Member>& party, long coins, long reserve = kCoinReserve);
    // The draw the diamonds pay for while keeping the reserve: the eleven-draw when it can,
    // else the single one; 0 when neither.
    static int pickDraw(long diamonds, long singlePrice, long elevenPrice, long reserve = kDiamondReserve);
    // The reachable member of the weakest kind and the bench character of the strongest, when
    // that kind is stronger: levels are bought afterwards, so kinds are compared at one level.
    // {0, 0} otherwise.
    static std::pair<int, int> pickPartyChange(const std::vector<Member>& party,
                                               const std::vector<Member>& bench);
    // The strongest member when it does not lead yet (ties keep the leader); 0 otherwise.
    static int pickLeader(const std::vector<Member>& party);
    // A reachable member whose limit can still rise and a bench copy of its kind (the lowest
    // level one) to fuse into it; {0, 0} when there is none.
    static std::pair<int, int> pickSynthesis(const std::vector<Member>& party,
                                             const std::vector<Member>& bench, int maxLimitUp);
    // Once the box is crowded: the bench characters the party does not need (no copy for a
    // synthesis, no kind it would swap in), lowest rarity and then level first, until the box is
    // down to the share after sales. Empty otherwise.
    static std::vector<int> pickSales(const std::vector<Member>& party, const std::vector<Member>& bench,
                                      long boxCount, double capacity, int maxLimitUp);
};
