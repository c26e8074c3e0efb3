#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Csb/SceneBattle/BattleObjectDisplay.h"
#include "Csb/SceneBattle/BattleTypes.h"
#include "Database/MData/MDataSkill.h"
#include "engine/base/Action.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

namespace MData {
struct SkillDetail;
}
namespace ss {
class Player;
}
class BattleBase;

// One participant of a battle, a party member or an enemy: its stats, HP, active-time gauge,
// skills, modifiers, ailments and abilities, and the node that shows it. The controller calls
// update() every frame; a full gauge uses a skill (auto) or opens the command menu.
class PartsBattleObject : public engine::Node {
public:
    enum TARGET_TYPE : int32_t {
        RANDOM = 0,
        LOWEST_HP = 1,  // the lowest HP ratio, unless everyone is at 80 % or more
    };
    using Buff = BattleBuff;
    using StatusBug = BattleStatusBug;
    using StatusBugResist = BattleStatusBugResist;
    using TouchCallback = std::function<void(PartsBattleObject*)>;
    using Callback = std::function<void()>;

    // A skill slot: the master row, its level and the uses left in this battle (-1 unlimited).
    struct Skill : MData::Skill {
        int level = 0;
        int uses = -1;
        int maxUses = -1;
    };

    // targetMode values.
    static constexpr int kTargetNormal = 0;
    static constexpr int kTargetPanic = 1;
    static constexpr int kTargetAnger = 2;
    // Seconds an ability modifier carries; it never runs down.
    static constexpr float kAbilityBuffTime = 100.0f;
    // Above this roll (of 100) a turn tries one of the skills instead of the normal attack.
    static constexpr long kNormalAttackRoll = 80;

    static PartsBattleObject* create();

    // --- fields ---
    int maxHpBase = 0;
    int def = 0;
    int atk = 0;
    float speedLimit = 0.0f;
    int level = -1;
    int characterType = 0;
    ELEMENT_TYPE elementType = ELEMENT_TYPE::NORMAL;
    int hp = 0;
    float atbGage = 0.0f;
    std::vector<Buff> buffs;
    std::vector<StatusBug> statusBugs;
    std::vector<StatusBugResist> statusBugResists;
    bool isStatusInitialized = false;
    int characterId = 0;
    bool isAuto = true;
    bool isEnemySide = false;
    bool isFlipped = false;
    OBJECT_STATE objectState = OBJECT_STATE::WAIT;
    engine::Vec2 homePosition;
    PartsBattleObject* currentTarget = nullptr;
    TouchCallback touchCallback;
    bool isTargetLocked = false;
    int targetMode = kTargetNormal;
    bool isGuard = false;
    float guardRate = 0.0f;
    PartsBattleObject* coverTarget = nullptr;
    Skill normalSkill;
    std::vector<Skill> skills;
    std::vector<AbilityData> abilities;
    std::deque<std::string> abilityLogs;

    // --- virtual operations, in this order ---
    virtual PartsBattleObject* getTargetEnemy(const MData::Skill* skill);
    virtual PartsBattleObject* getTargetParty(const MData::Skill* skill);
    virtual PartsBattleObject* onGetTargetEnemy(const MData::Skill* skill);
    virtual PartsBattleObject* onGetTargetParty(const MData::Skill* skill);
    virtual TARGET_TYPE onGetTargetType(const MData::Skill* skill);
    virtual Skill* onGetUseSkill();
    virtual void onInitSkill() {}
    virtual void onInitPartsBattleObject() {}
    virtual void onInitStatus();
    virtual bool onCheckUpdate(float dt);
    virtual void onUpdate(float plus);
    virtual void onDead() {}
    virtual void onRunSkill();
    virtual void onDamage(int dealt);
    virtual void onEndRunSkill();
    virtual void onUseSkill(Skill* skill);

    // Not scheduled by the engine: the battle controller steps every object.
    void update(float dt) override;
    // Leaving the stage is leaving the battle: no other object may keep a pointer to this one.
    void onExit() override;
    void cleanup() override;
    // Drops every reference to `leaving`: current target, cover target and ailment sources.
    void forgetBattleObject(const PartsBattleObject* leaving);

    // --- set-up ---
    void initPartsBattleObject(int characterId, bool isFlipped, bool isEnemySide, TouchCallback touchCallback);
    // A higher level recomputes the stats (and, the first time, fills HP and the gauge); the same
    // or a lower one re-applies the abilities and, with resetHp, refills HP.
    void initStatus(int level, bool resetHp);
    // Full HP, the gauge at atbGage, no skill modifiers or ailments, uses restored. The first
    // argument is not read.
    void reset(float hp, float atbGage);
    void setObjectState(OBJECT_STATE state);

    // --- per frame ---
    bool canUpdate(float dt);
    float getSpeedForPlus(float dt);
    float getRandomAtbGage();
    float getSpeedLimit() const { return speedLimit; }

    // --- stats ---
    float getMaxHP();
    float getAtk() const { return static_cast<float>(atk); }
    float getDef() const { return static_cast<float>(def); }
    int getCharacterType() const { return characterType; }
    ELEMENT_TYPE getElementType() const { return elementType; }
    bool isDead() const { return objectState == OBJECT_STATE::DEAD; }

    void damage(int n);
    void heal(int n);
    void atbDamage(float seconds);

    // --- targets ---
    PartsBattleObject* getTargetObject(bool enemySide, TARGET_TYPE type);
    // The battle's own list of that side (not a copy).
    const std::vector<PartsBattleObject*>& getTargetEnemyAll();
    const std::vector<PartsBattleObject*>& getTargetPartyAll();
    PartsBattleObject* onTargetSelf(const MData::Skill* skill, const MData::SkillDetail* detail);
    void lockTarget();
    void resetTarget();

    // --- skills ---
    bool canSkill(const MData::Skill& skill);
    void useSkill(Skill* skill, bool first);
    void runSkill();
    void runSkillPublic(const Skill* skill);

    // --- moves ---
    // `owner` is held until the step calls back.
    void frontPosition(Callback callback, std::shared_ptr<void> owner = nullptr);
    void backPosition(Callback callback, std::shared_ptr<void> owner = nullptr);
    // The figure's attack motion, once; false when it cannot play. `owner` is held until the
    // motion ends or another play with an end replaces it.
    bool playAttack(Callback callback, std::shared_ptr<void> owner);
    // The figure's end of play goes elsewhere (a tap attack): the attack's hold is let go.
    void forgetAttack();
    void jumpIn(Callback callback);
    void jumpOut(Callback callback);

    // --- effects over the object ---
    void addEffect(engine::Node* node);
    void effectStatusBug(const char* name, float y);
    void showAbilityLog();
    float getSpriteWidth() const { return display_.getSpriteWidth(); }
    float getSpriteHeight() const { return display_.getSpriteHeight(); }
    BattleObjectDisplay& getDisplay() { return display_; }

    // --- modifiers ---
    void addBuff(SKILL_DETAIL_TYPE type, BUFF_TYPE buffType, float value, float time, int id);
    void pushBuff(const Buff& buff);
    void initBuff(BUFF_TYPE buffType);
    void initBuff(BUFF_TYPE buffType, bool positive);
    void clearBuff(SKILL_DETAIL_TYPE type);
    void updateBuff(float dt);
    float getSkillBuffRate(SKILL_DETAIL_TYPE type);
    float getBuffRate(SKILL_DETAIL_TYPE type);

    // --- ailments ---
    void pushStatusBug(const StatusBug& statusBug);
    void addStatusBug(int type, int value, float time, PartsBattleObject* source);
    StatusBug* getStatusBug(SKILL_DETAIL_TYPE type);
    void initStatusBug();
    void updateStatusBug(float dt);
    void removeStatusBug(SKILL_DETAIL_TYPE type);
    void removeStatusBugSomethingOne();
    // False when the turn is lost.
    bool checkTurnStatusBug();
    bool isReflect(const MData::Skill* skill);
    void addPhysicalDamage();
    void addStatusBugResist(int value, SKILL_DETAIL_TYPE type);
    StatusBugResist* getStatusBugResist(SKILL_DETAIL_TYPE type);

    // --- abilities ---
    void initAbility();
    void initObjectAbility();
    void initSceneAbility();
    void invokeAbilty(const AbilityData& ability);

    // The controller this object reports to (BattleManager's battle on stage); null outside one.
    static BattleBase* getBattle();

protected:
    PartsBattleObject() = default;

private:
    bool isBossBattle() const;
    // A live ailment of that type whose time has not run out.
    StatusBug* getActiveStatusBug(SKILL_DETAIL_TYPE type);
    void startTurn();
    void showAtbAtOnce();
    // After a change of the modifiers: the HP gauge's maximum and HP follow a new maximum.
    void followMaxHp(float maxHpBefore);
    void appendAbilityLogs(const std::vector<std::pair<std::string, int>>& totals);

    // A step forward or back, kept for the next turn, and what its end calls back.
    struct Step {
        engine::RefPtr<engine::Action> action;
        float distance = 0.0f;
        Callback callback;
        std::shared_ptr<void> owner;
    };
    void runStep(Step& step, float time, float distance, bool thenWait, Callback callback,
                 std::shared_ptr<void> owner);
    void endStep(Step& step);
    void endAttack(ss::Player* player);

    BattleObjectDisplay display_;
    Step stepForward_;
    Step stepBack_;
    Callback attackCallback_;
    std::shared_ptr<void> attackOwner_;
};
