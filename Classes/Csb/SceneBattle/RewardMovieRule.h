#pragma once

#include <cstdint>

// The reward video's rules: the diamonds it pays, drawn from a weighted table, and the
// cool-down counted from the last video watched to the end.
class RewardMovieRule {
public:
    struct Reward {
        int diamonds;
        int weight;  // out of kWeightTotal
    };
    static constexpr int kWeightTotal = 100;
    static constexpr Reward kRewards[] = {{10, 20}, {20, 20}, {50, 20}, {100, 15}, {200, 10}, {300, 10}, {500, 5}};

    // The first row whose running weight total exceeds random mod 100.
    static int drawDiamonds(uint32_t random);
    static bool isReady(int64_t now, int64_t watchedAt, float interval);
    static int secondsLeft(int64_t now, int64_t watchedAt, float interval);
};
