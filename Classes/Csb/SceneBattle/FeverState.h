#pragma once

#include <cstdint>

// The fever rules as plain values: how long the wait and the fever last, whether they are
// over, and what fever does to damage, coins and the game speed. The fever button keeps the
// clock; the quest scene applies the speed and the multipliers.
class FeverState {
public:
    static constexpr float kNormalTimeScale = 1.0f;

    // Waiting time: the base (common parameter 14) cut by the party's share (ability kind 105).
    static double waitSeconds(float base, float cutRate);
    // Duration: the base (common parameter 15) lengthened by the party's share (kind 104).
    static double durationSeconds(float base, float extraRate);

    static bool isWaitOver(int64_t now, int64_t lastFeverTime, double wait);
    // Whole seconds still to wait, counted against the wait cut to whole seconds.
    static int waitSecondsLeft(int64_t now, int64_t lastFeverTime, double wait);
    static bool isFeverOver(int64_t now, int64_t startTime, double duration);
    static int feverSecondsLeft(int64_t now, int64_t startTime, double duration);

    // What a hit's coins become: multiplied by the fever rate (ability kind 106) while it lasts.
    static int coinsPerHit(int coins, bool fever, float feverRate);
    // The party's damage rate on ordinary floors.
    static float damageRate(bool fever);
    // The scheduler's time scale: common parameter 16 during fever.
    static float timeScale(bool fever);
    static float feverTimeScale();

    // The same two rules over the game's data: common parameters and the quest scene's bonuses
    // (none when no quest battle is on stage).
    static double currentWaitSeconds();
    static double currentDurationSeconds();
};
