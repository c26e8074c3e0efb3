#pragma once

#include "Csb/SceneBattle/BattleState.h"

// The quest's progress rules as plain values: the size of an ordinary wave, what a cleared
// wave does to the floor count and the boss request, what a boss win pays and where it leads,
// and when the battle-advert counter shows an advert. The quest battle screen applies them.
class QuestProgress {
public:
    // i_quest.clear_status
    static constexpr int kStatusNotChallenged = 0;
    static constexpr int kStatusChallenged = 1;
    static constexpr int kStatusCleared = 2;
    static constexpr int kKeepStatus = -1;
    // Change ids restart before they would overflow.
    static constexpr int kChangeCounterLimit = 2147483647;

    // An ordinary wave: random mod (party + 1) + 1 enemies, at most five.
    static int ordinaryWaveSize(long random, int partySize);
    // Floors still to clear before the boss; below 1 the count is not shown.
    static int floorsLeft(int floor, int floorCount) { return floorCount - floor; }

    struct WaveCleared {
        int floor = 0;
        bool storeFloor = false;  // the new floor is stored with the status kept
        bool bossPending = false;
        int nextState = BattleState::STATE_WAVE;
    };
    // An ordinary wave was cleared: one more floor (stored while within the quest's count); a
    // boss request made during the wave turns into the boss wave.
    static WaveCleared afterOrdinaryWave(int floor, int floorCount, bool bossRequested, bool bossPending);

    struct BossWon {
        bool firstClear = false;  // pays diamonds and counts a quest clear
        int questId = 0;          // the quest to play next
    };
    // The next main-line quest is selected only when the player has not reached it yet.
    static BossWon afterBossWin(int clearStatus, int currentQuestId, int nextQuestId, bool hasNextRow);
    // A loss keeps a clear already made.
    static bool storesLoss(int clearStatus) { return clearStatus != kStatusCleared; }

    // Whether entering shows the battle advert (the counter then starts again at 0).
    static bool isInterstitialDue(int bossFights, float interval);
    static int nextChangeId(int counter) { return counter + 1 >= kChangeCounterLimit ? 0 : counter + 1; }
};
