#pragma once

#include <vector>

#include "Csb/SceneBattle/BattleAbility.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/QuestBattleScene.h"

class PartsBattleCharacterObject;
class PartsBattleEnemyObject;

// A battle screen without a layout for tests, soak runs and benchmarks: the user's party
// against waves of a quest's enemies, stepped one frame at a time by the caller. It plays the
// controller's part of the quest screen (objects act, actions start and leave the queue, a
// cleared wave is followed by the next, a wiped party is healed) and nothing of its display.
class BattleHarness : public BattleBase, public QuestBattleScene {
public:
    static constexpr float kPartyX = 640.0f;
    static constexpr float kEnemyX = 212.0f;
    static constexpr float kFirstRowY = 300.0f;
    static constexpr float kRowHeight = 140.0f;
    static constexpr int kMenuZ = 2000;

    static BattleHarness* create();

    // The first party members of the user (at most a party) at their levels.
    void fieldParty();
    // A fresh wave of `count` enemies of the quest (its boss set in a boss fight) at the
    // quest's enemy or boss level; the previous wave leaves.
    void fieldWave(int questId, bool boss, int count);
    // One frame of the controller.
    void step(float dt);

    bool isFeverActive() const override { return fever; }
    const BattleAbility& getBattleAbility() const override { return ability; }

    void onEnter() override;
    void onExit() override;

    std::vector<PartsBattleCharacterObject*> party;
    std::vector<PartsBattleEnemyObject*> wave;
    bool fever = false;
    bool autoNextWave = true;  // a cleared wave brings the next one
    int wavesCleared = 0;
    BattleAbility ability;

protected:
    BattleHarness() = default;

private:
    bool isWaveOver() const;
    void clearWave();

    int questId_ = 0;
    int waveSize_ = 0;
};
