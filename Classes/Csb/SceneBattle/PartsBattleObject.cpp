/*
 * Runs one fighter of a battle, on either side. update fills atbGage up to speedLimit, startTurn
 * settles the ailments and then runs a skill or opens the command menu, and useSkill hands the
 * finished action to the battle. objectState gates this loop: ACTION halts the gauge and the
 * timers until WAIT returns, and DEAD holds until reset. Buffs and ailments feed the stat, target
 * and skill choices, so these are worked out afresh from the current lists.
 */
#include "Csb/SceneBattle/PartsBattleObject.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Common/AudioManager.h"
#include "Common/GameAssert.h"
#include "Common/Random.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsCharacter.h"
#include "Csb/SceneBattle/BattleBase.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/BattleModifierRules.h"
#include "Csb/SceneBattle/PartsAbilityLogLabel.h"
#include "Csb/SceneBattle/Skill/SkillNormal.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Library/SSPlayer/Player.h"
#include "Work/WorkCommon.h"
#include "engine/base/CallFunc.h"
#include "engine/base/EaseOut.h"
#include "engine/base/JumpTo.h"
#include "engine/base/MoveBy.h"
#include "engine/base/Sequence.h"


namespace {

using T = SKILL_DETAIL_TYPE;
using Rules = BattleModifierRules;

constexpr float kStepDistance = 100.0f;
constexpr float kStepForwardTime = 0.3f;
constexpr float kStepBackTime = 0.25f;
constexpr float kStepEaseRate = 1.5f;
constexpr float kJumpDistance = 1000.0f;
constexpr float kJumpTime = 1.0f;
constexpr float kJumpHeight = 100.0f;
constexpr int kJumpCount = 3;
constexpr float kLabelScale = 0.8f;
constexpr int kCoverTextId = 145;

// Read from the table at each use, so no copy can fall out of step with it.
float param(int id) { return MDataTableCommonManager::getInstance()->getCommonParam(id); }

void playSound(const char* file) { AudioManager::getInstance()->playEffect(file, 1.0f); }

// Wraps the callback so that an empty one may be passed: calling an empty std::function would
// throw.
engine::FiniteTimeAction* then(PartsBattleObject::Callback callback) {
    return engine::CallFunc::create([callback = std::move(callback)] {
        if (callback) callback();
    });
}

// Totals by log text, in the order the texts first appear.
void addToTotal(std::vector<std::pair<std::string, int>>& totals, const std::string& text, int value) {
    // Two entries with the same text and the values 5 and 10 end as one entry of 15, so each text
    // gives a single log line.
    for (auto& t : totals) {
        if (t.first == text) {
            t.second += value;
            return;
        }
    }
    totals.emplace_back(text, value);
}

}  // namespace

// The caller gets an autoreleased object and must add it to a parent or retain it to keep it; null
// means that init failed.
PartsBattleObject* PartsBattleObject::create() {
    auto* object = new PartsBattleObject();
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// May be null, so callers test the result before using it.
BattleBase* PartsBattleObject::getBattle() {
    return BattleManager::getInstance()->battleBase;
}

bool PartsBattleObject::isBossBattle() const {
    BattleBase* battle = getBattle();
    return battle && battle->isBossBattle();
}

// --- set-up ---

void PartsBattleObject::initPartsBattleObject(int id, bool flipped, bool enemySide, TouchCallback callback) {
    characterId = id;
    isEnemySide = enemySide;
    isFlipped = flipped;
    touchCallback = std::move(callback);
    // Enemies of ordinary waves act on their own; their gauge is not worth showing.
    display_.build(this, id, flipped, !(enemySide && !isBossBattle()));
    // Comes last, so an override finds the id, the side and the display in place. Stats are not
    // set yet: initStatus reads them by characterId and therefore has to follow.
    onInitPartsBattleObject();
}

// Only a level above the present one reloads the stats from the master row; an equal or lower one
// just renews the abilities and the gauges and never lowers the level. A missing master row
// returns before anything has changed. resetHp counts only on the second path.
void PartsBattleObject::initStatus(int newLevel, bool resetHp) {
    if (newLevel > level) {
        const MData::Character* master = MDataTableCharacterManager::getInstance()->getCharacter(characterId);
        if (!master) {
            GAME_ASSERT_REPORT();
            return;
        }
        level = newLevel;
        elementType = static_cast<ELEMENT_TYPE>(master->element);
        display_.setElement(elementType);
        // A character without an owned row is calculated with an arousal of 0.
        const auto* owned = IDataTableCharacterManager::getInstance()->getCharacter(characterId);
        const int arousal = owned ? owned->arousal : 0;
        maxHpBase = WorkCommon::calculateParam(level, master->hp, arousal);
        atk = WorkCommon::calculateParam(level, master->attack, arousal);
        def = WorkCommon::calculateParam(level, master->defense, arousal);
        speedLimit = master->speed;
        // Needs the new level and element, which decide which abilities apply, and must precede
        // getMaxHP, whose result includes the abilities' maximum-HP modifiers.
        initAbility();
        const float maxHp = getMaxHP();
        // Only the first set-up fills the HP and draws a starting gauge; a later level-up does
        // neither. The draw depends on speedLimit, set above.
        if (!isStatusInitialized) {
            atbGage = getRandomAtbGage();
            hp = static_cast<int>(maxHp);
        }
        onInitSkill();
        display_.setHpMax(maxHp);
        display_.setHp(static_cast<float>(hp), false);
        display_.setLevel(level);
        onInitStatus();
        isStatusInitialized = true;
        return;
    }
    initAbility();
    const float maxHp = getMaxHP();
    display_.setHpMax(maxHp);
    // Abilities may have lowered the maximum: HP never stays above it.
    if (resetHp || static_cast<float>(hp) > maxHp) hp = static_cast<int>(maxHp);
    display_.setHp(static_cast<float>(hp), false);
    onInitStatus();
}

// Skill modifiers and ailments go first, so initStatus fills HP to a maximum free of them. Passing
// the present level takes its short path, which leaves the base stats alone.
void PartsBattleObject::reset(float /*hp*/, float gage) {
    initBuff(BUFF_TYPE::SKILL);
    initStatusBug();
    initStatus(level, true);
    atbGage = gage;
    showAtbAtOnce();
    display_.setSpriteVisible(true);
    // Written directly because setObjectState refuses to leave DEAD, and a fallen object has to
    // come back here.
    objectState = OBJECT_STATE::WAIT;
    onInitSkill();
}

// Death is final for this setter. A step back that ends after the object has fallen still asks for
// WAIT, and without the test it would set the object going again.
void PartsBattleObject::setObjectState(OBJECT_STATE state) {
    if (objectState == OBJECT_STATE::DEAD) return;
    objectState = state;
}

// --- per frame ---

void PartsBattleObject::onExit() {
    if (BattleBase* battle = getBattle()) battle->forgetBattleObject(this);
    engine::Node::onExit();
}

// Pointers to an object that leaves must not be followed later. With currentTarget cleared, the
// next getTargetEnemy or getTargetParty picks a new one.
void PartsBattleObject::forgetBattleObject(const PartsBattleObject* leaving) {
    if (currentTarget == leaving) currentTarget = nullptr;
    if (coverTarget == leaving) coverTarget = nullptr;
    // The ailment stays for its time; it binds no one any more, as with a fallen source.
    for (StatusBug& s : statusBugs)
        if (s.source == leaving) s.source = nullptr;
}

// The hook is called before the state is tested, so an override gets its call even while the
// object acts or is dead.
bool PartsBattleObject::canUpdate(float dt) {
    const bool wants = onCheckUpdate(dt);
    return wants && objectState != OBJECT_STATE::ACTION && objectState != OBJECT_STATE::DEAD;
}

// Buff and ailment times run first, so the gauge gain is worked out from what is left of them.
// While canUpdate refuses, those times stand still along with the gauge. With a limit of 10, a
// gauge of 9.9 and a gain of 0.2 reach 10.1 and start the turn.
void PartsBattleObject::update(float dt) {
    if (!canUpdate(dt)) return;
    updateBuff(dt);
    updateStatusBug(dt);
    const float plus = getSpeedForPlus(dt);
    atbGage += plus;
    onUpdate(plus);
    if (atbGage >= speedLimit) startTurn();
}

// Guarding lasts only until the object's own next turn. Any overshoot of the gauge is cut back to
// the limit, so none of it carries over.
void PartsBattleObject::startTurn() {
    isGuard = false;
    guardRate = 0.0f;
    atbGage = speedLimit;
    // A turn lost to an ailment, or to death by poison, costs the whole gauge: filling starts
    // again from zero.
    if (!checkTurnStatusBug()) {
        atbGage = 0.0f;
        showAtbAtOnce();
        return;
    }
    if (isAuto) {
        runSkill();
    } else if (BattleBase* battle = getBattle()) {
        battle->openCommand(this);
    }
}

float PartsBattleObject::getSpeedForPlus(float dt) {
    return Rules::getSpeedForPlus(dt, getBuffRate(T::SPEED), getStatusBug(T::PARALYSIS) != nullptr,
                                  param(MDataTableCommonManager::kParamAilmentAtbDivisor));
}

float PartsBattleObject::getRandomAtbGage() {
    // Drawn into locals first: C++ does not fix the order in which arguments are evaluated, so two
    // calls inside the argument list could swap the whole and the fraction.
    const long whole = Random::lrand48();
    const long fraction = Random::lrand48();
    return Rules::randomAtbGage(speedLimit, whole, fraction);
}

void PartsBattleObject::showAtbAtOnce() {
    display_.setAtb(atbGage, false);
}

// --- stats ---

float PartsBattleObject::getMaxHP() {
    // A base of 200 with a rate of 0.25 gives 250. The value is never stored, so code that changes
    // the buffs has to compare it before and after, as followMaxHp does.
    const float base = static_cast<float>(maxHpBase);
    return base + base * getBuffRate(T::MAX_HP);
}

// The test for the dead keeps the steps of dying from running twice. onDamage is told the HP
// really lost: with 30 left, a hit of 50 leaves 0 and reports 30.
void PartsBattleObject::damage(int n) {
    if (isDead()) return;
    const int old = hp;
    hp = std::max(0, hp - n);
    display_.setHp(static_cast<float>(hp), true);
    onDamage(std::min(old, n));
    if (hp > 0) return;
    playSound("dead.mp3");
    // Only skill modifiers are dropped; those from abilities stay. Clearing the ailments makes any
    // StatusBug pointer a caller still holds invalid.
    initBuff(BUFF_TYPE::SKILL);
    initStatusBug();
    display_.setBuffIconVisible(false);
    setObjectState(OBJECT_STATE::DEAD);
    display_.setSpriteVisible(false);
    atbGage = 0.0f;
    showAtbAtOnce();
    // Told after the state, the ailments and the gauge are settled, so neither the battle nor
    // onDead meets a half-fallen object.
    if (BattleBase* battle = getBattle()) battle->checkTargetDead(isEnemySide);
    onDead();
}

// Healing never revives, since the dead are skipped. The sum is capped afterwards: 90 plus 20
// against a maximum of 100 ends at 100.
void PartsBattleObject::heal(int n) {
    if (isDead()) return;
    hp += n;
    if (static_cast<float>(hp) > getMaxHP()) hp = static_cast<int>(getMaxHP());
    display_.setHp(static_cast<float>(hp), true);
}

// Held at both ends: a gauge of 3 less 5 seconds stays at 0, and a negative amount fills it no
// further than speedLimit. std::clamp needs speedLimit not to be below 0.
void PartsBattleObject::atbDamage(float seconds) {
    atbGage = std::clamp(atbGage - seconds, 0.0f, speedLimit);
    showAtbAtOnce();
}

// --- virtual defaults ---

void PartsBattleObject::onInitStatus() {
    // speedLimit is also the full mark of the shown gauge, so it is passed on again after each
    // stat set-up.
    display_.setAtbMax(speedLimit);
    showAtbAtOnce();
}

bool PartsBattleObject::onCheckUpdate(float /*dt*/) {
    return true;
}

void PartsBattleObject::onUpdate(float /*plus*/) {
    display_.setAtb(atbGage, true);
}

// The object's own choice is registered with first false; a choice from the menu goes through
// runSkillPublic, which passes true.
void PartsBattleObject::onRunSkill() {
    useSkill(onGetUseSkill(), false);
}

void PartsBattleObject::onDamage(int /*dealt*/) {}

// runSkill and runSkillPublic empty the gauge without drawing it; this shows the result.
void PartsBattleObject::onEndRunSkill() {
    showAtbAtOnce();
}

void PartsBattleObject::onUseSkill(Skill* /*skill*/) {}

// --- targets ---

PartsBattleObject* PartsBattleObject::getTargetEnemy(const MData::Skill* skill) {
    // The first choice is kept until resetTarget, or until the chosen object leaves, so repeated
    // questions during an action get the same answer. A null choice is not kept and is tried
    // again.
    if (!currentTarget) currentTarget = onGetTargetEnemy(skill);
    return currentTarget;
}

PartsBattleObject* PartsBattleObject::getTargetParty(const MData::Skill* skill) {
    if (!currentTarget) currentTarget = onGetTargetParty(skill);
    return currentTarget;
}

// Panic turns the side round: a panicked enemy picks among the enemies. Anger goes straight to
// whoever caused it, and falls back to an ordinary pick on the other side once that source is gone
// or dead.
PartsBattleObject* PartsBattleObject::onGetTargetEnemy(const MData::Skill* skill) {
    const TARGET_TYPE type = onGetTargetType(skill);
    switch (targetMode) {
        case kTargetNormal: return getTargetObject(!isEnemySide, type);
        case kTargetPanic: return getTargetObject(isEnemySide, type);
        case kTargetAnger: {
            const StatusBug* anger = getStatusBug(T::ANGER);
            if (anger && anger->source && !anger->source->isDead()) return anger->source;
            return getTargetObject(!isEnemySide, type);
        }
        default: return nullptr;
    }
}

// The mirror of onGetTargetEnemy: in panic, help goes to the opponents. Anger makes no difference
// here.
PartsBattleObject* PartsBattleObject::onGetTargetParty(const MData::Skill* skill) {
    const bool side = targetMode == kTargetPanic ? !isEnemySide : isEnemySide;
    return getTargetObject(side, onGetTargetType(skill));
}

PartsBattleObject::TARGET_TYPE PartsBattleObject::onGetTargetType(const MData::Skill* skill) {
    if (skill && skill->category == static_cast<int>(SKILL_TYPE_2::HEAL)) return LOWEST_HP;
    return RANDOM;
}

// Picks among the living of one side; null means there is no battle or no one left standing.
PartsBattleObject* PartsBattleObject::getTargetObject(bool enemySide, TARGET_TYPE type) {
    BattleBase* battle = getBattle();
    if (!battle) return nullptr;
    // Kept between calls: every turn picks a target. Nothing below calls out, so one pair is enough.
    static std::vector<PartsBattleObject*> candidates;
    static std::vector<float> ratios;
    candidates.clear();
    for (PartsBattleObject* o : battle->getBattleObject(enemySide))
        if (o && !o->isDead()) candidates.push_back(o);
    // Also keeps the remainder at the end from dividing by zero.
    if (candidates.empty()) return nullptr;
    // Compared by share, not by amount: 50 of 200 is 0.25 and so lower than 40 of 100 at 0.4. The
    // ratios are pushed in the order of the candidates, so an index into one fits the other; a
    // negative index falls through to the random pick.
    if (type == LOWEST_HP) {
        ratios.clear();
        for (PartsBattleObject* o : candidates) ratios.push_back(static_cast<float>(o->hp) / o->getMaxHP());
        const int lowest = Rules::pickLowestHp(ratios);
        if (lowest >= 0) return candidates[static_cast<size_t>(lowest)];
    }
    return candidates[static_cast<size_t>(Random::lrand48()) % candidates.size()];
}

// Hands out the battle's own list by reference, unfiltered: fallen objects may be in it, so
// callers test each entry. The static empty list keeps the reference valid when there is no
// battle.
const std::vector<PartsBattleObject*>& PartsBattleObject::getTargetEnemyAll() {
    static const std::vector<PartsBattleObject*> none;
    BattleBase* battle = getBattle();
    if (!battle) return none;
    return battle->getBattleObject(targetMode == kTargetPanic ? isEnemySide : !isEnemySide);
}

const std::vector<PartsBattleObject*>& PartsBattleObject::getTargetPartyAll() {
    static const std::vector<PartsBattleObject*> none;
    BattleBase* battle = getBattle();
    if (!battle) return none;
    return battle->getBattleObject(targetMode == kTargetPanic ? !isEnemySide : isEnemySide);
}

// Answers who really takes a skill aimed at this object. Only a normal or attack skill with a
// physical or magical attribute can be drawn to a protector; anything else stays here.
PartsBattleObject* PartsBattleObject::onTargetSelf(const MData::Skill* skill, const MData::SkillDetail* /*detail*/) {
    if (!skill) return this;
    const bool attack = skill->category == static_cast<int>(SKILL_TYPE_2::NORMAL) ||
                        skill->category == static_cast<int>(SKILL_TYPE_2::ATTACK);
    const bool coverable = skill->attribute == static_cast<int>(SKILL_ATTRIBUTE::PHYSICAL) ||
                           skill->attribute == static_cast<int>(SKILL_ATTRIBUTE::MAGICAL);
    if (!attack || !coverable) return this;
    // Once someone has stepped in, they take the following hits too, without a new roll or text,
    // until lockTarget or resetTarget clears the field.
    if (coverTarget) return coverTarget;
    const StatusBug* cover = getStatusBug(T::COVER);
    if (cover && cover->source && !cover->source->isDead() && Random::rollPercent(cover->value)) {
        PartsBattleObject* protector = cover->source;
        const char* text = MDataTableCommonManager::getInstance()->getCommonString(kCoverTextId);
        BattleObjectDisplay::showText(protector, text ? text : "", BattleObjectDisplay::kWhite, kLabelScale,
                                      protector->getSpriteHeight());
        coverTarget = protector;
        return protector;
    }
    return this;
}

// Settles the target mode for the coming action, starting from normal so that nothing of the last
// one remains. Panic is rolled before anger and returns on success, so when both are present panic
// wins; a failed panic roll still leaves anger its chance.
void PartsBattleObject::lockTarget() {
    isTargetLocked = true;
    targetMode = kTargetNormal;
    coverTarget = nullptr;
    const float height = getSpriteHeight();
    const StatusBug* panic = getActiveStatusBug(T::PANIC);
    if (panic && Random::rollPercent(panic->value)) {
        effectStatusBug("PartsEffePanic", height);
        targetMode = kTargetPanic;
        return;
    }
    const StatusBug* anger = getActiveStatusBug(T::ANGER);
    if (anger && anger->source && !anger->source->isDead() && Random::rollPercent(anger->value)) {
        effectStatusBug("PartsEffeAnger", height);
        targetMode = kTargetAnger;
    }
}

void PartsBattleObject::resetTarget() {
    currentTarget = nullptr;
    isTargetLocked = false;
    coverTarget = nullptr;
    targetMode = kTargetNormal;
}

// --- skills ---

PartsBattleObject::Skill* PartsBattleObject::onGetUseSkill() {
    // The roll runs from 0 to 99 and the limit itself counts, so a limit of n gives the normal
    // attack in n + 1 of 100 rolls. The empty test also protects the remainder below.
    const long roll = Random::lrand48() % 100;
    if (skills.empty() || roll <= kNormalAttackRoll) return &normalSkill;
    // Only one skill is tried; if it is spent, refused or a consumable, the normal attack takes
    // its place without a second draw.
    Skill& tried = skills[static_cast<size_t>(Random::lrand48()) % skills.size()];
    if (tried.uses > 0 && canSkill(tried) && tried.attribute != static_cast<int>(SKILL_ATTRIBUTE::CONSUMABLE))
        return &tried;
    return &normalSkill;
}

// Judges ailments only; the remaining uses are tested by the callers. A normal skill passes before
// any test, so the object keeps something to do even when anger and both bans are active.
bool PartsBattleObject::canSkill(const MData::Skill& skill) {
    if (skill.category == static_cast<int>(SKILL_TYPE_2::NORMAL)) return true;
    if (skill.category != static_cast<int>(SKILL_TYPE_2::ATTACK) && getActiveStatusBug(T::ANGER)) return false;
    if (skill.attribute == static_cast<int>(SKILL_ATTRIBUTE::PHYSICAL) && getActiveStatusBug(T::ATTACK_BAN))
        return false;
    if (skill.attribute == static_cast<int>(SKILL_ATTRIBUTE::MAGICAL) && getActiveStatusBug(T::SKILL_BAN))
        return false;
    return true;
}

void PartsBattleObject::useSkill(Skill* skill, bool first) {
    if (!skill || skill->uses == 0) GAME_ASSERT_REPORT();
    if (!skill) {
        // Nothing to run: the turn ends here instead of leaving the object acting for ever.
        setObjectState(OBJECT_STATE::WAIT);
        return;
    }
    // Uses are spent only in a boss battle, and a negative count is left alone: 3 becomes 2, while
    // -1 stays -1.
    if (isBossBattle() && skill->uses > 0) {
        skill->uses -= 1;
        onUseSkill(skill);
    }
    auto action = SkillNormal::use(skill->id, skill->level, this, skill->announce != 0);
    if (BattleBase* battle = getBattle()) battle->registerSkill(action, first);
    // A consumable used up leaves the list (after the action took what it needs).
    auto spent = std::find_if(skills.begin(), skills.end(), [](const Skill& s) { return s.level < 1; });
    // Erasing moves the later entries forward, so Skill pointers taken before this call must not
    // be used after it. That is why the menu's row looks its slots up by index.
    if (spent != skills.end()) skills.erase(spent);
}

void PartsBattleObject::runSkill() {
    // Set before onRunSkill, because useSkill puts WAIT back when there is no skill; in the other
    // order ACTION would overwrite it and the object would never update again.
    setObjectState(OBJECT_STATE::ACTION);
    atbGage = 0.0f;
    onRunSkill();
    onEndRunSkill();
}

// Slots are matched by address, not by content, since uses must be taken from the real entry. A
// pointer that is not one of this object's slots becomes null, which useSkill reports before
// ending the turn.
void PartsBattleObject::runSkillPublic(const Skill* skill) {
    // The menu hands out the object's own slots; find the one to spend from.
    Skill* slot = skill == &normalSkill ? &normalSkill : nullptr;
    for (Skill& s : skills)
        if (&s == skill) slot = &s;
    setObjectState(OBJECT_STATE::ACTION);
    atbGage = 0.0f;
    useSkill(slot, true);
    onEndRunSkill();
}

// --- moves ---

void PartsBattleObject::frontPosition(Callback callback, std::shared_ptr<void> owner) {
    display_.playStand();
    // Enemies step towards larger x and the party towards smaller. backPosition uses the opposite
    // sign, so +100 and -100 cancel and the body ends where it began.
    const float forward = isEnemySide ? kStepDistance : -kStepDistance;
    runStep(stepForward_, kStepForwardTime, forward, false, std::move(callback), std::move(owner));
}

void PartsBattleObject::backPosition(Callback callback, std::shared_ptr<void> owner) {
    const float back = isEnemySide ? -kStepDistance : kStepDistance;
    runStep(stepBack_, kStepBackTime, back, true, std::move(callback), std::move(owner));
}

// Moves the body inside the object, not the object itself, so the object's own position stays as
// it is. With thenWait the state returns to WAIT only after the callback has run.
void PartsBattleObject::runStep(Step& step, float time, float distance, bool thenWait, Callback callback,
                                std::shared_ptr<void> owner) {
    engine::Node* body = display_.getBody();
    if (!body) return;
    // A function rather than one shared move: an action carries its own running state, so each
    // sequence needs a fresh one.
    auto move = [time, distance] {
        return engine::EaseOut::create(engine::MoveBy::create(time, engine::Vec2(distance, 0.0f)), kStepEaseRate);
    };
    auto wait = [this] { setObjectState(OBJECT_STATE::WAIT); };
    if (step.action && step.action->getTarget()) {
        // The kept step is still under way: this one gets a sequence of its own.
        auto once = [callback = std::move(callback), owner = std::move(owner)] {
            if (callback) callback();
        };
        body->runAction(thenWait ? engine::Sequence::create(move(), engine::CallFunc::create(std::move(once)),
                                                            engine::CallFunc::create(wait))
                                 : engine::Sequence::create(move(), engine::CallFunc::create(std::move(once))));
        return;
    }
    // A different distance needs a new sequence, because the distance is fixed inside the move
    // when it is built.
    if (!step.action || step.distance != distance) {
        // Built once per object: every turn steps forward and back.
        auto end = [this, &step] { endStep(step); };
        step.action = thenWait ? engine::Sequence::create(move(), engine::CallFunc::create(end), engine::CallFunc::create(wait))
                               : engine::Sequence::create(move(), engine::CallFunc::create(end));
        step.distance = distance;
    }
    // Kept in the step, not in the action, so the same action can serve the next turn with another
    // callback.
    step.callback = std::move(callback);
    step.owner = std::move(owner);
    body->runAction(step.action.get());
}

// The callback is moved out and the field emptied before the call, because the callback may start
// a step that stores a new one here; clearing it afterwards would wipe that out. The explicit null
// is needed because a moved-from std::function has no specified content.
void PartsBattleObject::endStep(Step& step) {
    Callback callback = std::move(step.callback);
    step.callback = nullptr;
    // Released once the callback is over: it may be what keeps the owner's code running.
    std::shared_ptr<void> owner = std::move(step.owner);
    if (callback) callback();
}

bool PartsBattleObject::playAttack(Callback callback, std::shared_ptr<void> owner) {
    PartsCharacter* figure = display_.getCharacter();
    // Without a player the figure takes no end callback (doAction reports it).
    if (!figure || !figure->getPlayer()) return figure && figure->doAction(PartsCharacter::ATTACK);
    // Held in members, as for a step, so that forgetAttack and cleanup can drop them while the
    // animation is still playing.
    attackCallback_ = std::move(callback);
    attackOwner_ = std::move(owner);
    // The figure is a child of this object, so it never outlives it.
    return figure->doAction(PartsCharacter::ATTACK, [this](ss::Player* player) { endAttack(player); });
}

void PartsBattleObject::endAttack(ss::Player* player) {
    Callback callback = std::move(attackCallback_);
    attackCallback_ = nullptr;
    // Released once the callback is over: it may be what keeps the owner's code running.
    std::shared_ptr<void> owner = std::move(attackOwner_);
    // Taken off before the callback runs, since that may start another attack whose end callback
    // has to stay.
    player->setPlayEndCallback(nullptr);
    if (callback) callback();
}

// Drops the callback without calling it. The animation plays on, and endAttack then finds nothing
// to call.
void PartsBattleObject::forgetAttack() {
    attackCallback_ = nullptr;
    attackOwner_ = nullptr;
}

void PartsBattleObject::cleanup() {
    // What a step or the attack would call back may hold this object.
    for (Step* step : {&stepForward_, &stepBack_}) {
        step->callback = nullptr;
        step->owner = nullptr;
    }
    forgetAttack();
    engine::Node::cleanup();
}

// The place where the object stands at the call becomes its home, so it must be positioned first.
// From a home x of 200, an unflipped object is put at 1200 and comes back in three hops; a flipped
// one starts at -800.
void PartsBattleObject::jumpIn(Callback callback) {
    homePosition = getPosition();
    setPosition(homePosition.x + (isFlipped ? -kJumpDistance : kJumpDistance), homePosition.y);
    runAction(engine::Sequence::create(engine::JumpTo::create(kJumpTime, homePosition, kJumpHeight, kJumpCount),
                                       then(std::move(callback))));
}

// Measured from homePosition, not from where the object stands now, so it goes back to the very
// place jumpIn started from.
void PartsBattleObject::jumpOut(Callback callback) {
    const engine::Vec2 away(homePosition.x + (isFlipped ? -kJumpDistance : kJumpDistance), homePosition.y);
    runAction(engine::Sequence::create(engine::JumpTo::create(kJumpTime, away, kJumpHeight, kJumpCount),
                                       then(std::move(callback))));
}

// --- effects ---

void PartsBattleObject::addEffect(engine::Node* node) {
    if (!node) return;
    // The effect becomes a child of the object, not of the body, so the body's present offset is
    // added: (0, 80) with the body at (100, 0) gives (100, 80). It is taken once, and later steps
    // do not carry the effect along.
    if (engine::Node* body = display_.getBody()) node->setPosition(node->getPosition() + body->getPosition());
    addChild(node, BattleObjectDisplay::kEffectZ);
}

void PartsBattleObject::effectStatusBug(const char* name, float y) {
    BattleObjectDisplay::showLayoutEffect(this, name, y);
}

// Empties the queue while filling the label, so each line is shown once, oldest first. The
// position is set before addEffect, which adds the body's offset to it.
void PartsBattleObject::showAbilityLog() {
    if (abilityLogs.empty()) return;
    PartsAbilityLogLabel* label = PartsAbilityLogLabel::create();
    while (!abilityLogs.empty()) {
        label->push(abilityLogs.front());
        abilityLogs.pop_front();
    }
    label->setPosition(0.0f, getSpriteHeight());
    addEffect(label);
    label->show(BattleObjectDisplay::kGreen);
}

// --- modifiers ---

void PartsBattleObject::addBuff(SKILL_DETAIL_TYPE type, BUFF_TYPE buffType, float value, float time, int id) {
    pushBuff({buffType, value, time, id, type});
}

void PartsBattleObject::pushBuff(const Buff& buff) {
    // Read before the list changes, so that followMaxHp can tell whether the maximum moved;
    // initBuff and updateBuff do the same. A new method that edits buffs needs this pair too.
    const float before = getMaxHP();
    Rules::pushBuff(buffs, buff);
    followMaxHp(before);
}

void PartsBattleObject::initBuff(BUFF_TYPE buffType) {
    const float before = getMaxHP();
    Rules::removeBuffs(buffs, buffType);
    followMaxHp(before);
}

void PartsBattleObject::initBuff(BUFF_TYPE buffType, bool positive) {
    const float before = getMaxHP();
    Rules::removeBuffs(buffs, buffType, positive);
    followMaxHp(before);
}

// Touches skill modifiers only, the positive ones or the others; modifiers from abilities stay.
// Any other type does nothing.
void PartsBattleObject::clearBuff(SKILL_DETAIL_TYPE type) {
    if (type == T::CLEAR_BUFF) initBuff(BUFF_TYPE::SKILL, true);
    else if (type == T::CLEAR_DEBUFF) initBuff(BUFF_TYPE::SKILL, false);
}

void PartsBattleObject::updateBuff(float dt) {
    const float before = getMaxHP();
    Rules::updateBuffs(buffs, dt);
    followMaxHp(before);
}

// An exact comparison is enough, as unchanged modifiers give the same result again. A higher
// maximum brings no HP: 100 of 100 becomes 100 of 150, and a later maximum of 80 cuts it to 80.
void PartsBattleObject::followMaxHp(float before) {
    const float maxHp = getMaxHP();
    if (maxHp == before) return;
    // A maximum-HP modifier came or went: the gauge follows, and HP never stays above it.
    display_.setHpMax(maxHp);
    if (static_cast<float>(hp) > maxHp) hp = static_cast<int>(maxHp);
    display_.setHp(static_cast<float>(hp), false);
}

// The limits from the table are passed for the skill part only; getBuffRate joins the ability part
// afterwards without them.
float PartsBattleObject::getSkillBuffRate(SKILL_DETAIL_TYPE type) {
    return Rules::getSkillBuffRate(buffs, type, param(MDataTableCommonManager::kParamSkillBuffRateMax),
                                   param(MDataTableCommonManager::kParamSkillBuffRateMin));
}

float PartsBattleObject::getBuffRate(SKILL_DETAIL_TYPE type) {
    return Rules::combineBuffRate(getSkillBuffRate(type), Rules::getAbilityBuffRate(buffs, type));
}

// --- ailments ---

void PartsBattleObject::pushStatusBug(const StatusBug& statusBug) {
    Rules::pushStatusBug(statusBugs, statusBug);
}

// Half the sprite's height puts the effect at its middle, the full height at its top. Types
// without a case, such as COVER and REGENERATION, are stored but show nothing here.
void PartsBattleObject::addStatusBug(int type, int value, float time, PartsBattleObject* source) {
    const auto detail = static_cast<SKILL_DETAIL_TYPE>(type);
    pushStatusBug({value, time, detail, source});
    const float full = getSpriteHeight();
    const float half = full * 0.5f;
    switch (detail) {
        case T::POISON: effectStatusBug("PartsEffePoizon", half); break;
        case T::PARALYSIS: effectStatusBug("PartsEffeParalysis", half); break;
        case T::SLEEP: effectStatusBug("PartsEffeSleep", full); break;
        case T::PANIC: effectStatusBug("PartsEffePanic", full); break;
        case T::ANGER: effectStatusBug("PartsEffeAnger", full); break;
        case T::REFLECT_ATTACK: effectStatusBug("PartsEffeReflect", half); break;
        case T::REFLECT_MAGIC: effectStatusBug("PartsEffeReflect", full); break;
        default: break;
    }
}

PartsBattleObject::StatusBug* PartsBattleObject::getStatusBug(SKILL_DETAIL_TYPE type) {
    return Rules::findStatusBug(statusBugs, type);
}

// Asks for time left as well as for an entry. Poison, regeneration and cover are looked up without
// this test and work for as long as their entry is in the list. The pointer leads into that list,
// so it must not be kept across a change to it.
PartsBattleObject::StatusBug* PartsBattleObject::getActiveStatusBug(SKILL_DETAIL_TYPE type) {
    StatusBug* s = getStatusBug(type);
    return s && s->time > 0.0f ? s : nullptr;
}

void PartsBattleObject::initStatusBug() {
    statusBugs.clear();
}

void PartsBattleObject::updateStatusBug(float dt) {
    Rules::updateStatusBugs(statusBugs, dt);
}

void PartsBattleObject::removeStatusBug(SKILL_DETAIL_TYPE type) {
    Rules::removeStatusBug(statusBugs, type);
}

// Each entry has about the same chance, whatever its type. The empty test keeps the remainder from
// dividing by zero.
void PartsBattleObject::removeStatusBugSomethingOne() {
    if (statusBugs.empty()) return;
    statusBugs.erase(statusBugs.begin() + static_cast<long>(Random::arc4random() % statusBugs.size()));
}

// Settles the ailments at the start of a turn; false means that the turn is lost. HP changes come
// first, so poison and regeneration take effect even in a turn that sleep, panic or paralysis then
// takes away.
bool PartsBattleObject::checkTurnStatusBug() {
    const float full = getSpriteHeight();
    const float half = full * 0.5f;
    if (const StatusBug* poison = getStatusBug(T::POISON)) {
        const int d = static_cast<int>(Rules::percentOfMaxHp(getMaxHP(), poison->value));
        effectStatusBug("PartsEffePoizon", half);
        BattleObjectDisplay::showDamage(this, d, BattleObjectDisplay::kWhite, kLabelScale, half, {});
        damage(d);  // may clear the ailments: poison is not read after this
        // A fallen object stops here, before regeneration or any other ailment effect is shown on
        // it.
        if (hp == 0) return false;
    }
    if (const StatusBug* regeneration = getStatusBug(T::REGENERATION)) {
        const int h = static_cast<int>(Rules::percentOfMaxHp(getMaxHP(), regeneration->value));
        BattleObjectDisplay::showDamage(this, h, BattleObjectDisplay::kGreen, kLabelScale, half, {});
        heal(h);
    }
    // A successful roll costs the turn and keeps the sleeper asleep; a failed one ends the sleep,
    // and the checks below go on. Panic works the same way.
    if (const StatusBug* sleep = getActiveStatusBug(T::SLEEP)) {
        if (Random::rollPercent(sleep->value)) {
            effectStatusBug("PartsEffeSleep", full);
            return false;
        }
        removeStatusBug(T::SLEEP);
    }
    if (const StatusBug* panic = getActiveStatusBug(T::PANIC)) {
        if (Random::rollPercent(panic->value)) {
            effectStatusBug("PartsEffePanic", full);
            return false;
        }
        removeStatusBug(T::PANIC);
    }
    // Unlike sleep and panic, paralysis is not removed by a failed roll, so it also keeps counting
    // in getSpeedForPlus.
    if (const StatusBug* paralysis = getActiveStatusBug(T::PARALYSIS)) {
        if (Random::rollPercent(paralysis->value)) {
            effectStatusBug("PartsEffeParalysis", half);
            return false;
        }
    }
    return true;
}

// NO_EFFECT stands for a skill that no reflection answers. Each call rolls anew, so asking twice
// about one hit may give two answers.
bool PartsBattleObject::isReflect(const MData::Skill* skill) {
    if (!skill) return false;
    const SKILL_DETAIL_TYPE type = Rules::reflectTypeFor(skill->category, skill->attribute);
    if (type == T::NO_EFFECT) return false;
    const StatusBug* reflect = getActiveStatusBug(type);
    return reflect && Random::rollPercent(reflect->value);
}

// Wakes a sleeper; the loss of HP is a matter for damage.
void PartsBattleObject::addPhysicalDamage() {
    removeStatusBug(T::SLEEP);
}

void PartsBattleObject::addStatusBugResist(int value, SKILL_DETAIL_TYPE type) {
    Rules::addResist(statusBugResists, value, type);
}

PartsBattleObject::StatusBugResist* PartsBattleObject::getStatusBugResist(SKILL_DETAIL_TYPE type) {
    return Rules::findResist(statusBugResists, type);
}

// --- abilities ---

void PartsBattleObject::initAbility() {
    // Cleared once for both parts, which only append: the object's own lines come first, then
    // those of the scene.
    abilityLogs.clear();
    initObjectAbility();
    initSceneAbility();
}

void PartsBattleObject::initObjectAbility() {
    // Everything this method adds is removed first, because it runs again at each initStatus and
    // the effects would pile up otherwise.
    statusBugResists.clear();
    abilities.clear();
    initBuff(BUFF_TYPE::OBJECT_ABILITY);
    std::vector<MData::CharacterAbility> rows;
    MDataTableCharacterManager::getInstance()->selectCharacterAbility(characterId, rows);
    std::vector<std::pair<std::string, int>> totals;
    for (const MData::CharacterAbility& row : rows) {
        // A row counts from its own level on: at level 10 a row of level 10 applies and one of
        // level 11 does not.
        if (row.level > level) continue;
        const MData::Ability* ability = MDataAbilityManager::getInstance()->getAbility(row.m_ability_id);
        if (!ability || ability->scope != 1) continue;
        if (!ability->log_text.empty()) addToTotal(totals, ability->log_text, row.value);
        // The -1 leaves the character type open, so invokeAbilty checks only the ability's
        // element.
        abilities.push_back({row.value, "", true, ability->effect_type, -1, ability->element});
    }
    for (const AbilityData& a : abilities) invokeAbilty(a);
    appendAbilityLogs(totals);
}

void PartsBattleObject::initSceneAbility() {
    // Removed before the battle is looked up, so without one no old scene modifiers remain.
    initBuff(BUFF_TYPE::SCENE_ABILITY);
    BattleBase* battle = getBattle();
    if (!battle) return;
    std::vector<std::pair<std::string, int>> totals;
    for (const AbilityData& a : battle->getSceneAbility(isEnemySide)) {
        // Entries marked isObject belong to a single object, which applies its own in
        // initObjectAbility; taking them here would count them a second time.
        if (a.isObject) continue;
        addToTotal(totals, a.text, a.value);
        invokeAbilty(a);
    }
    appendAbilityLogs(totals);
}

void PartsBattleObject::appendAbilityLogs(const std::vector<std::pair<std::string, int>>& totals) {
    // The text is the pattern and the total its argument, so the sum appears once in the finished
    // line.
    for (const auto& [text, total] : totals) abilityLogs.push_back(TextFormat::format(text, total));
}

// A value of -1 matches any character type or element. The type number then decides the result:
// the modifier range, both ends included, becomes a buff, the resist range a resistance, and
// anything else is ignored.
void PartsBattleObject::invokeAbilty(const AbilityData& ability) {
    if (ability.characterType != -1 && ability.characterType != characterType) return;
    if (ability.element != -1 && ability.element != static_cast<int>(elementType)) return;
    const int type = ability.detailType;
    if (type >= BattleTypeRange::kModifierFirst && type <= BattleTypeRange::kModifierLast) {
        // The two buff types keep the sources apart, so initObjectAbility and initSceneAbility can
        // each renew their own without touching the other's.
        addBuff(static_cast<SKILL_DETAIL_TYPE>(type),
                ability.isObject ? BUFF_TYPE::OBJECT_ABILITY : BUFF_TYPE::SCENE_ABILITY,
                static_cast<float>(ability.value), kAbilityBuffTime, -1);
    } else if (type >= BattleTypeRange::kResistFirst && type <= BattleTypeRange::kResistLast) {
        addStatusBugResist(ability.value, static_cast<SKILL_DETAIL_TYPE>(type));
    }
}
