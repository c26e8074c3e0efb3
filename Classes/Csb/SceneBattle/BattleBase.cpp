/*
 * Runs the parts of a battle that every screen shares: the action queue, the command menu, the
 * target marks and the common states. Battle objects and skills find the current screen through
 * BattleManager, which it enters and leaves with the scene. Actions are queued by registerSkill(),
 * started by runSkill() and taken out by removeSkill() once finished, while battleState decides
 * what a frame may do. Objects are held as raw pointers in several places, so one that leaves has
 * to be dropped through forgetBattleObject().
 */
#include "Csb/SceneBattle/BattleBase.h"

#include "Common/PartsAnimation.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/PartsBattleMenu.h"
#include "Csb/SceneBattle/PartsBattleObject.h"
#include "Csb/SceneBattle/PartsLogBar.h"
#include "Csb/SceneBattle/Skill/Skill.h"
#include "Common/GameAssert.h"
#include "engine/base/RefPtr.h"

namespace {

// A looping marker animation from "<name>.csb" at (0, y) as a child of object.
PartsAnimation* addMark(PartsBattleObject* object, const char* name, int tag, int z, float y) {
    const std::string file = std::string(name) + ".csb";
    auto* mark = dynamic_cast<PartsAnimation*>(PartsAnimation::createNode(file));
    if (!mark) return nullptr;
    mark->setPosition(0.0f, y);
    object->addChild(mark, z, tag);
    mark->startAnimationLoop(name);
    return mark;
}

}  // namespace

void BattleBase::setLogText(const std::string& text, bool flag) {
    if (auto* bar = dynamic_cast<PartsLogBar*>(logBar)) bar->setText(text, flag);
}

std::vector<AbilityData>& BattleBase::getSceneAbility(bool enemySide) {
    return enemySide ? enemySceneAbilities : playerSceneAbilities;
}

void BattleBase::openCommand(PartsBattleObject* object) {
    // A second call while the menu is open is ignored, so commandObject and its marks stay with
    // the first object until closeCommand().
    if (isCommandOpen) return;
    isCommandOpen = true;
    commandObject = object;
    battleState = STATE_COMMAND;
    if (battleMenu) battleMenu->openSkillMenu(object);
    addMark(object, "PartsCirclePlayer", kTagCommandCircle, 0, 0.0f);
    const float spriteHeight = object->getSpriteHeight();
    if (PartsAnimation* arrow = addMark(object, "PartsArrowPlayer", kTagCommandArrow, kMarkZ, spriteHeight))
        arrow->setPositionY(spriteHeight + arrow->getContentSize().height * 0.5f);
    // A target chosen earlier may have died since, so both selections are checked before the
    // player gives a new command.
    checkTargetDead(true);
    checkTargetDead(false);
}

// Works with no command object as well, and in each case sets the battle running again, so a
// caller that wants another state must set it afterwards.
void BattleBase::closeCommand() {
    if (battleMenu) battleMenu->clearSkillMenu();
    battleState = STATE_RUNNING;
    if (commandObject) {
        commandObject->removeChildByTag(kTagCommandCircle);
        commandObject->removeChildByTag(kTagCommandArrow);
    }
    commandObject = nullptr;
    isCommandOpen = false;
}

void BattleBase::checkTargetDead(bool enemySide) {
    // A reference to the member pointer, so assigning null below clears the selection itself.
    PartsBattleObject*& slot = selectionSlot(enemySide);
    if (slot && slot->isDead()) {
        slot->removeChildByTag(kTagTargetMark);
        slot = nullptr;
    }
}

void BattleBase::registerSkill(const std::shared_ptr<Skill>& skill, bool first) {
    // An action put first is started before those still waiting; it does not interrupt one already
    // running.
    if (first)
        skillQueue.insert(skillQueue.begin(), skill);
    else
        skillQueue.push_back(skill);
}

std::vector<PartsBattleObject*>& BattleBase::getBattleObject(bool enemySide) {
    return enemySide ? enemies : players;
}

void BattleBase::setPlayerAuto(bool on) {
    for (PartsBattleObject* p : players) p->isAuto = on;
    // Opening the menu put the battle into the command state, and closing it is what lets the
    // battle run on once the party acts by itself.
    if (battleState == STATE_COMMAND && on) closeCommand();
}

void BattleBase::onAssignMemberVariable() {
    battleMenu = dynamic_cast<PartsBattleMenu*>(getChildByName("battleMenu"));
    if (battleMenu) battleMenu->putDown();
    logBar = getChildByName("logbar");
    background = getChildByName("background");
    posCenter = getChildByName("posCenter");
}

void BattleBase::onEnter() {
    engine::Node::onEnter();
    BattleManager::getInstance()->battleBase = this;
}

void BattleBase::onExit() {
    BattleManager* manager = BattleManager::getInstance();
    // Another screen may have entered before this one leaves; its registration must not be wiped.
    if (manager->battleBase == this) manager->battleBase = nullptr;
    engine::Node::onExit();
}

void BattleBase::skillCallback() {
    // An action can report back after the battle has moved on to another state, such as leaving,
    // and that state must not be overwritten.
    if (battleState == STATE_ACTION) battleState = STATE_RUNNING;
}

bool BattleBase::runSkill() {
    // By index, holding the action: one may queue another while it starts (an insert at the
    // head only makes the walk see a started action again). No copy of the queue per frame.
    for (size_t i = 0; i < skillQueue.size(); ++i) {
        const std::shared_ptr<Skill> skill = skillQueue[i];
        if (skill->isStarted || skill->isFinished) continue;
        // Only boss fights play actions one at a time. Otherwise every waiting action is started
        // in this one call and the result is false.
        skill->isBlocking = isBoss;
        skill->run([this] { skillCallback(); });
        // An action over as soon as it started (a party swap) never reports back: waiting for
        // it would hold a boss fight for ever.
        if (skill->isBlocking && !skill->isFinished) return true;
    }
    return false;
}

void BattleBase::removeSkill() {
    for (auto it = skillQueue.begin(); it != skillQueue.end(); ++it) {
        if ((*it)->isFinished) {
            // Erasing invalidates the iterator, so the walk ends here. Three finished actions
            // therefore take three calls to clear, and an unfinished one at the head does not hold
            // back those behind it.
            skillQueue.erase(it);
            return;
        }
    }
}

void BattleBase::touchCallback(PartsBattleObject* object) {
    if (!isBoss || battleState != STATE_COMMAND || !object) return;
    PartsBattleObject*& slot = selectionSlot(object->isEnemySide);
    // The old mark goes first because it has to disappear in both cases: when the same object is
    // touched again, which deselects it, and when another takes its place.
    if (slot) slot->removeChildByTag(kTagTargetMark);
    if (slot == object) {
        slot = nullptr;
        return;
    }
    slot = object;
    addMark(object, "PartsTargetCircle", kTagTargetMark, kMarkZ, object->getSpriteHeight() * 0.5f);
}

// An empty party also counts as all dead; the enemy check below behaves the same way.
bool BattleBase::isPlayerAllDead() const {
    for (const PartsBattleObject* p : players)
        if (!p->isDead()) return false;
    return true;
}

bool BattleBase::isEnemyAllDead() const {
    for (const PartsBattleObject* e : enemies)
        if (!e->isDead()) return false;
    return true;
}

void BattleBase::initObjectStatus(std::vector<PartsBattleObject*>& objects, bool resetHp) {
    for (PartsBattleObject* o : objects) o->initStatus(-1, resetHp);
}

void BattleBase::initBattleStatus() {
    // Actions still waiting or running are dropped from the queue without being finished.
    skillQueue.clear();
    for (PartsBattleObject* p : players) {
        p->setObjectState(OBJECT_STATE::WAIT);
        p->initStatusBug();
    }
}

void BattleBase::removeBattleObjects(bool enemySide) {
    std::vector<PartsBattleObject*> leaving;
    leaving.swap(enemySide ? enemies : players);
    for (PartsBattleObject* o : leaving) o->removeFromParent();
}

// Clears references only: the object is not taken out of players or enemies here. It is compared
// by address and left out of the calls, so it is never asked to forget itself.
void BattleBase::forgetBattleObject(const PartsBattleObject* leaving) {
    if (!leaving) return;
    for (PartsBattleObject* o : players)
        if (o != leaving) o->forgetBattleObject(leaving);
    for (PartsBattleObject* o : enemies)
        if (o != leaving) o->forgetBattleObject(leaving);
    if (commandObject == leaving) closeCommand();
    if (selectedEnemy == leaving) selectedEnemy = nullptr;
    if (selectedAlly == leaving) selectedAlly = nullptr;
}

bool BattleBase::isEnemyDying(const PartsBattleObject*) const { return false; }

bool BattleBase::canInit(float dt) {
    // The time adds up over calls until the battle settles. With steps of 0.5 the 20th call
    // reaches 10.0 and may still succeed, while the 21st gives up; the count is not reset then, so
    // later calls fail too.
    waitTime += dt;
    if (waitTime > kWaitLimitSeconds) {
        // A battle that cannot settle leaves with the outcome last set.
        battleState = STATE_LEAVE;
        return false;
    }
    // Actions that were queued but never started do not hold up the wait.
    for (const auto& skill : skillQueue)
        if (skill->isStarted && !skill->isFinished) return false;
    for (const PartsBattleObject* e : enemies)
        if (isEnemyDying(e)) return false;
    waitTime = 0.0f;
    return true;
}

bool BattleBase::updateCommonState() {
    switch (battleState) {
        case STATE_RESET:
            initBattleStatus();
            // nextState has to be set before the reset state is entered, since it is taken as it
            // stands.
            battleState = nextState;
            return true;
        case STATE_ENTERING:
            // Returning true uses up the frame, so the screen's own states do not run while
            // enemies are still walking in.
            if (isWaitInitEnemy()) return true;
            if (isBoss)
                for (PartsBattleObject* e : enemies) e->showAbilityLog();
            battleState = STATE_RUNNING;
            return true;
        case STATE_ANIMATION:
            if (!isScreenAnimationRunning) battleState = animationNextState;
            return true;
        default:
            return false;
    }
}

void BattleBase::updateBattleObjects(float dt, bool enemiesAct) {
    // Copies: a member may be swapped or leave while it acts.
    const std::vector<PartsBattleObject*> party = players;
    for (PartsBattleObject* p : party) p->update(dt);
    if (!enemiesAct) return;
    const std::vector<PartsBattleObject*> foes = enemies;
    for (PartsBattleObject* e : foes) e->update(dt);
}

void BattleBase::playScreenAnimation(const std::string& name, int followUp) {
    // The follow-up state is stored before anything can fail. If the animation cannot be loaded,
    // the running flag is false and the next updateCommonState() moves straight on to followUp, so
    // the battle does not hang.
    animationNextState = followUp;
    battleState = STATE_ANIMATION;
    auto* animation = dynamic_cast<PartsAnimation*>(PartsAnimation::createNode(name + ".csb"));
    if (!animation || !posCenter) {
        GAME_ASSERT_REPORT();
        isScreenAnimationRunning = false;
        return;
    }
    isScreenAnimationRunning = true;
    posCenter->addChild(animation);
    // The callback holds its own reference, so the animation stays alive while it is being removed
    // from its parent.
    engine::RefPtr<PartsAnimation> held(animation);
    animation->startAnimation(name, [this, held] {
        isScreenAnimationRunning = false;
        held->removeFromParent();
    });
}
