#pragma once

#include <cstdint>

// The states of a battle screen (its battleState), one list for the controller, the quest
// screen and the progress rules. Battle screens derive it, so SceneBattle::STATE_RUNNING reads
// as before.
struct BattleState {
    enum STATE : int32_t {
        STATE_NONE = 0,  // before the first wave, and once the screen is leaving
        STATE_RESET = 1,
        STATE_WAIT = 2,
        STATE_WAVE = 3,
        STATE_ENTERING = 4,
        STATE_RUNNING = 5,
        STATE_ACTION = 6,
        STATE_ANIMATION = 7,
        STATE_COMMAND = 8,
        STATE_CHANGE_WAIT = 9,
        STATE_CHANGE_JUMP = 10,
        STATE_BOSS_START = 11,
        STATE_BOSS_WON = 12,
        STATE_BOSS_LOST = 13,
        STATE_ITEMS = 14,
        STATE_ITEMS_WAIT = 15,
        STATE_LEAVE = 16,
    };
};
