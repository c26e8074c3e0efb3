#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/CustomClassInterface.h"
#include "Csb/SceneBattle/BattleState.h"
#include "Csb/SceneBattle/BattleTypes.h"
#include "engine/base/Node.h"

class PartsBattleMenu;
class PartsBattleObject;
class Skill;

// The base of every battle screen (quest, tutorial, arena): both sides' objects and party-wide
// abilities, the queue of actions, the player's target marks and the command menu. Battle
// objects and skills reach it through BattleManager.
class BattleBase : public engine::Node, public CustomClassInterface, public BattleState {
public:
    // Tags of the marks put on battle objects.
    static constexpr int kTagCommandCircle = 12345;
    static constexpr int kTagCommandArrow = 12346;
    static constexpr int kTagTargetMark = 54321;
    static constexpr int kMarkZ = 1003;
    // A settle wait longer than this ends the battle with the outcome last set.
    static constexpr float kWaitLimitSeconds = 10.0f;

    // Children found by name in the screen's layout.
    PartsBattleMenu* battleMenu = nullptr;
    PartsBattleObject* commandObject = nullptr;
    PartsBattleObject* selectedEnemy = nullptr;
    PartsBattleObject* selectedAlly = nullptr;
    engine::Node* logBar = nullptr;
    engine::Node* background = nullptr;
    engine::Node* posCenter = nullptr;
    int battleState = 0;
    int nextState = 0;
    std::vector<std::shared_ptr<Skill>> skillQueue;
    bool isBoss = false;
    bool isCommandOpen = false;
    std::vector<PartsBattleObject*> enemies;
    std::vector<PartsBattleObject*> players;
    std::vector<AbilityData> enemySceneAbilities;
    std::vector<AbilityData> playerSceneAbilities;
    float waitTime = 0.0f;
    int enteringEnemies = 0;
    // The full-screen animation of state 7 and the state after it.
    bool isScreenAnimationRunning = false;
    int animationNextState = 0;
    // The quest screen's party swap (its changePlayer), run by a swap action.
    std::function<void(int changeId)> changePlayerHandler;

    // --- virtual operations, in this order ---
    virtual void setLogText(const std::string& text, bool flag);
    virtual bool isBossBattle() { return isBoss; }
    virtual std::vector<AbilityData>& getSceneAbility(bool enemySide);
    virtual void openCommand(PartsBattleObject* object);
    virtual void checkTargetDead(bool enemySide);
    virtual void registerSkill(const std::shared_ptr<Skill>& skill, bool first);
    virtual std::vector<PartsBattleObject*>& getBattleObject(bool enemySide);
    virtual void setPlayerAuto(bool on);
    virtual void closeCommand();
    void onAssignMemberVariable() override;

    void onEnter() override;
    void onExit() override;

    void skillCallback();
    // Starts the waiting actions; true when a blocking one was started.
    bool runSkill();
    // The first finished action leaves the queue (one per call).
    void removeSkill();
    void touchCallback(PartsBattleObject* object);
    bool isPlayerAllDead() const;
    bool isEnemyAllDead() const;
    bool isWaitInitEnemy() const { return enteringEnemies > 0; }
    void initObjectStatus(std::vector<PartsBattleObject*>& objects, bool resetHp);
    // The settle wait: counts dt; true (and the count reset) once no started action is
    // unfinished and no enemy is dying; past the limit it goes to STATE_LEAVE and stays false.
    bool canInit(float dt);
    void initBattleStatus();
    // An object leaves the battle (a swapped-out member, a cleared wave): every object, the
    // command menu and the target marks let go of it.
    void forgetBattleObject(const PartsBattleObject* leaving);
    // Takes a whole side off the field. Its list is emptied first, so that no leaving object is
    // told about one that is already gone.
    void removeBattleObjects(bool enemySide);

protected:
    BattleBase() = default;
    // The states every battle screen runs alike (reset, enemies entering, the screen animation);
    // false leaves the frame to the screen's own states.
    bool updateCommonState();
    // One frame for every object, the party first (the enemies only when enemiesAct).
    void updateBattleObjects(float dt, bool enemiesAct);
    // Plays "<name>" from "<name>.csb" on posCenter as state 7, which then goes to followUp.
    void playScreenAnimation(const std::string& name, int followUp);
    // Whether an enemy's death animations still play; each screen knows its enemies' kind.
    virtual bool isEnemyDying(const PartsBattleObject* enemy) const;

private:
    PartsBattleObject*& selectionSlot(bool enemySide) { return enemySide ? selectedEnemy : selectedAlly; }
};
