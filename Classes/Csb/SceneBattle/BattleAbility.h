#pragma once

#include <vector>

#include "Csb/SceneBattle/BattleTypes.h"

class BattleBase;

// The party-wide abilities of both sides and the player's scene bonuses (kinds 100 to 109)
// gathered from the party and the items held. Owned by the quest battle screen.
class BattleAbility {
public:
    // Scene bonus kinds (ability effect types).
    static constexpr int kCoinRate = 100;
    static constexpr int kItemDropRate = 101;
    static constexpr int kCaptureRate = 102;
    static constexpr int kDiamondDropRate = 103;
    static constexpr int kFeverTimeRate = 104;
    static constexpr int kFeverWaitCut = 105;
    static constexpr int kFeverRate = 106;
    static constexpr int kTapPowerRate = 107;
    static constexpr int kBoxBonus = 108;
    static constexpr int kCoinCapBonus = 109;
    // m_ability.scope
    static constexpr int kScopeParty = 0;
    static constexpr int kScopeOwn = 1;

    // Bonuses of kinds 100 to 107 as rates; 108 and 109 live in BattleManager.
    float coinRate = 0.0f;
    float itemDropRate = 0.0f;
    float captureRate = 0.0f;
    float diamondDropRate = 0.0f;
    float feverTimeRate = 0.0f;
    float feverWaitCut = 0.0f;
    float feverRate = 0.0f;
    float tapPowerRate = 0.0f;

    // The party-wide abilities of a side; the leader adds its leader-only ones.
    static void initAbility(std::vector<AbilityData>& out, const std::vector<PartsBattleObject*>& side,
                            PartsBattleObject* leader);
    // Players: the first member of the user's leader character; enemies: the first enemy.
    static PartsBattleObject* getLeaderObject(BattleBase& battle, bool enemySide);

    void initPlayerAbility(BattleBase& battle);
    static void initEnemyAbility(BattleBase& battle);
    // Abilities gathered again and applied to every party member, HP refilled.
    void reloadPlayerAbility(BattleBase& battle);

private:
    void addBonus(const AbilityData& ability);
};
