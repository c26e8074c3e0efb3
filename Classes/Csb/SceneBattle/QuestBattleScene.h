#pragma once

class BattleAbility;

// What battle objects and skills ask of the quest battle screen while it is shown
// (BattleManager::sceneBattle): the fever state and the party-wide bonuses.
class QuestBattleScene {
public:
    virtual ~QuestBattleScene() = default;
    virtual bool isFeverActive() const = 0;
    virtual const BattleAbility& getBattleAbility() const = 0;
};
