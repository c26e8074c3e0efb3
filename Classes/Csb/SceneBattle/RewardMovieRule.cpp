/*
 * Draws diamonds from the weighted table and measures the cool-down; a check at build time holds
 * the weights to kWeightTotal.
 */
#include "Csb/SceneBattle/RewardMovieRule.h"

namespace {
constexpr int weightSum() {
    int sum = 0;
    for (const RewardMovieRule::Reward& reward : RewardMovieRule::kRewards) sum += reward.weight;
    return sum;
}
static_assert(weightSum() == RewardMovieRule::kWeightTotal, "reward weights must cover every draw");
}  // namespace

int RewardMovieRule::drawDiamonds(uint32_t random) {
    const int r = static_cast<int>(random % kWeightTotal);
    int running = 0;
    for (const Reward& reward : kRewards) {
        // For r = 57 the total runs 20, 40, 60, so the third row pays 50.
        running += reward.weight;
        if (running > r) return reward.diamonds;
    }
    return kRewards[0].diamonds;
}

bool RewardMovieRule::isReady(int64_t now, int64_t watchedAt, float interval) {
    return static_cast<double>(now - watchedAt) >= static_cast<double>(interval);
}

int RewardMovieRule::secondsLeft(int64_t now, int64_t watchedAt, float interval) {
    // The interval loses its fraction first, and the result turns negative once the wait is over.
    return static_cast<int>(static_cast<double>(static_cast<int>(interval)) - static_cast<double>(now - watchedAt));
}
