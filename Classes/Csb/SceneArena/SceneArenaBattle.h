#pragma once

#include <array>
#include <string>
#include <vector>

#include "Csb/SceneBattle/BattleBase.h"
#include "Work/ArenaRules.h"

struct CharacterInfo;
class PartsAnimationButton;
class PartsArenaBattleObject;
class PartsBattleCharacterObject;

// The arena match ("SceneArenaBattle.csb"): the player's arena party against the opponent the
// server offered, fought as a boss fight (one action at a time, skills spent) until one side
// falls; the outcome waits in ArinaManager for the loading scene to report.
class SceneArenaBattle : public BattleBase {
public:
    static constexpr int kTextEscape = 49;
    static constexpr int kBackgroundFileId = 9;
    static constexpr const char* kMusic = "arena_battle.mp3";
    static constexpr const char* kWinMusic = "lvup_reinforce.mp3";
    static constexpr const char* kLoseSound = "lose.mp3";
    static constexpr float kVolume = 1.0f;

    static SceneArenaBattle* create();
    bool init() override;

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    PartsBattleObject* getLeaderObject(bool enemySide);
    void active(float dt);
    PartsBattleCharacterObject* createPlayer(int iCharacterId);
    PartsArenaBattleObject* createEnemy(const CharacterInfo& info);
    void initPlayer();
    void initAbility(std::vector<AbilityData>& out, const std::vector<PartsBattleObject*>& side,
                     PartsBattleObject* leader);
    void initPlayerAbility();
    void reloadPlayerAbility();
    void initBattle();
    void initEnemy();
    void initEnemyAbility();
    void escape();

    PartsAnimationButton* escapeButton = nullptr;
    std::array<engine::Node*, ArenaRules::kPartySlots> charPositions{};
    std::array<engine::Node*, ArenaRules::kPartySlots> enemyPositions{};

protected:
    SceneArenaBattle() = default;
    bool isEnemyDying(const PartsBattleObject* enemy) const override;

private:
    void startIntro();
    void win();
    void lose();
    void leave();
};
