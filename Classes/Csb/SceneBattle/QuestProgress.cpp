/*
 * Works out quest progress from plain numbers, without touching stored data or the screen; the
 * caller applies the values returned.
 */
#include "Csb/SceneBattle/QuestProgress.h"

#include <algorithm>

#include "Common/BattleLimits.h"

int QuestProgress::ordinaryWaveSize(long random, int partySize) {
    // A negative party counts as 0, so the divisor is at least 1. With a party of 3 and random 10,
    // 10 % 4 + 1 gives 3 enemies.
    const long divisor = std::max(partySize, 0) + 1L;
    return static_cast<int>(std::min<long>(random % divisor + 1, BattleLimits::kMaxWaveSize));
}

QuestProgress::WaveCleared QuestProgress::afterOrdinaryWave(int floor, int floorCount, bool bossRequested,
                                                            bool bossPending) {
    WaveCleared out;
    out.floor = floor + 1;
    out.bossPending = bossPending || bossRequested;
    // With 10 floors, the tenth clear is stored and the eleventh is not.
    out.storeFloor = out.floor <= floorCount;
    out.nextState = out.bossPending ? BattleState::STATE_BOSS_START : BattleState::STATE_WAVE;
    return out;
}

QuestProgress::BossWon QuestProgress::afterBossWin(int clearStatus, int currentQuestId, int nextQuestId,
                                                    bool hasNextRow) {
    BossWon out;
    out.firstClear = clearStatus != kStatusCleared;
    out.questId = hasNextRow ? currentQuestId : nextQuestId;
    return out;
}

bool QuestProgress::isInterstitialDue(int bossFights, float interval) {
    return static_cast<float>(bossFights) >= interval;
}
