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

    struct Member {
        int iCharacterId = 0;
        int price = 0;        // of the next level, as the cell shows it
        bool atMax = false;   // no level-up offered
        long power = 0;       // current HP + attack + defence
        bool leader = false;
        bool reachable = true;  // its cell or icon can be touched now
    };

    // The party member whose next level is cheapest among those the coins pay for while keeping
    // the reserve; 0 when none.
    static int pickLevelUp(const std::vector<Member>& party, long coins, long reserve = kCoinReserve);
    // The weakest reachable member and the strongest bench character, when the bench one is
    // stronger; {0, 0} otherwise.
    static std::pair<int, int> pickPartyChange(const std::vector<Member>& party, const std::vector<Member>& bench);
    // The draw the diamonds pay for while keeping the reserve: the eleven-draw when it can,
    // else the single one; 0 when neither.
    static int pickDraw(long diamonds, long singlePrice, long elevenPrice, long reserve = kDiamondReserve);
    // The strongest member when it does not lead yet (ties keep the leader); 0 otherwise.
    static int pickLeader(const std::vector<Member>& party);
};
