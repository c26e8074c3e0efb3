/*
 * Computes one Elo-style point transfer and applies it to both sides: settle orders the two by
 * outcome, asks exchange for the amount and maps the results back.
 */
#include "server/EloRating.h"

#include <cmath>
#include <limits>

uint32_t EloRating::exchange(uint32_t winnerPoint, uint32_t loserPoint) {
    double gap = static_cast<double>(loserPoint) - static_cast<double>(winnerPoint);
    // Equal points give 0.5 and a gain of 16; 1000 beating 1400 gives 1/11 and a gain of 29.
    double expected = 1.0 / (1.0 + std::pow(10.0, gap / 400.0));
    long gain = std::lround(kFactor * (1.0 - expected));
    if (gain < 1) gain = 1;  // a win always counts for something
    if (gain > kFactor) gain = kFactor;
    return static_cast<uint32_t>(gain);
}

EloRating::Outcome EloRating::settle(uint32_t playerPoint, uint32_t opponentPoint, bool playerWon) {
    uint32_t winner = playerWon ? playerPoint : opponentPoint;
    uint32_t loser = playerWon ? opponentPoint : playerPoint;
    uint32_t gain = exchange(winner, loser);
    uint32_t newWinner = winner > std::numeric_limits<uint32_t>::max() - gain
                             ? std::numeric_limits<uint32_t>::max()
                             : winner + gain;
    // A loser with 10 points and a gain of 16 ends at 0, while the winner still gets all 16.
    uint32_t newLoser = loser > gain ? loser - gain : 0;
    Outcome outcome;
    outcome.playerPoint = playerWon ? newWinner : newLoser;
    outcome.opponentPoint = playerWon ? newLoser : newWinner;
    return outcome;
}
