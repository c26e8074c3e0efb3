#pragma once

#include <cstdint>

// Arena points after a match: an Elo-style exchange where the winner takes from the loser
// what the upset was worth, never letting anyone drop below zero.
class EloRating {
public:
    static constexpr int kFactor = 32;

    struct Outcome {
        uint32_t playerPoint = 0;
        uint32_t opponentPoint = 0;
    };

    static Outcome settle(uint32_t playerPoint, uint32_t opponentPoint, bool playerWon);
    // Points the winner gains: at least 1, at most kFactor.
    static uint32_t exchange(uint32_t winnerPoint, uint32_t loserPoint);
};
