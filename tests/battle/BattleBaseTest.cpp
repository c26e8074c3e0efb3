/*
 * Checks the battle screen's own rules through TestBattle: how queued actions start, finish and
 * leave, how touches select targets, and how sides and status are reset. An action passes through
 * registerSkill, runSkill, its own finish and removeSkill, and whether the fight is a boss fight
 * decides if others may run beside it. The last test covers what BattleManager knows of the battle
 * and the quest.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Csb/SceneBattle/BattleManager.h"

namespace battle_test {
namespace {

// An action that records when it starts and reports back only when told.
class TestAction : public Skill {
public:
    // Keeps the callback instead of calling it, so the action stays unfinished until the test
    // calls finish().
    void run(std::function<void()> doneCallback) override {
        isStarted = true;
        done = std::move(doneCallback);
    }
    // isFinished is set before the callback runs, and is what lets removeSkill take the action
    // out. Only a blocking action calls back.
    void finish() {
        isFinished = true;
        if (isBlocking && done) done();
    }
    std::function<void()> done;
};

using BattleBaseTest = BattleFixture;

TEST_F(BattleBaseTest, OutsideBossFightsEveryQueuedActionStartsAtOnce) {
    auto first = std::make_shared<TestAction>();
    auto second = std::make_shared<TestAction>();
    auto urgent = std::make_shared<TestAction>();
    battle_->registerSkill(first, false);
    battle_->registerSkill(second, false);
    // Registered last but put in front: the queue is now urgent, first, second.
    battle_->registerSkill(urgent, true);
    ASSERT_EQ(battle_->skillQueue.size(), 3u);
    EXPECT_EQ(battle_->skillQueue.front(), urgent);

    EXPECT_FALSE(battle_->runSkill());
    EXPECT_TRUE(first->isStarted && second->isStarted && urgent->isStarted);
    EXPECT_FALSE(first->isBlocking);

    // Finished in reverse to show that removal goes by place in the queue: first leaves before
    // second.
    second->finish();
    first->finish();
    battle_->removeSkill();  // one per call, the first finished in queue order
    ASSERT_EQ(battle_->skillQueue.size(), 2u);
    EXPECT_EQ(battle_->skillQueue[1], second);
    battle_->removeSkill();
    // Finds only urgent, which has not finished, so nothing is removed.
    battle_->removeSkill();
    ASSERT_EQ(battle_->skillQueue.size(), 1u);
    EXPECT_EQ(battle_->skillQueue[0], urgent);
}

TEST_F(BattleBaseTest, InABossFightOneActionRunsAtATime) {
    battle_->isBoss = true;
    auto first = std::make_shared<TestAction>();
    auto second = std::make_shared<TestAction>();
    battle_->registerSkill(first, false);
    battle_->registerSkill(second, false);
    battle_->battleState = BattleBase::STATE_RUNNING;

    ASSERT_TRUE(battle_->runSkill());
    // Set by hand because finishing returns the battle to STATE_RUNNING only from STATE_ACTION.
    battle_->battleState = BattleBase::STATE_ACTION;
    EXPECT_TRUE(first->isBlocking);
    EXPECT_FALSE(second->isStarted);

    first->finish();
    EXPECT_EQ(battle_->battleState, BattleBase::STATE_RUNNING);
    battle_->removeSkill();
    ASSERT_TRUE(battle_->runSkill());
    EXPECT_TRUE(second->isStarted);

    battle_->battleState = 3;  // reporting back outside the action state changes nothing
    second->finish();
    EXPECT_EQ(battle_->battleState, 3);
}

TEST_F(BattleBaseTest, TargetSelectionOnlyWhileTheBossMenuIsOpen) {
    ProbeObject* member = battle_->add(kFire, false, 8);
    ProbeObject* enemy = battle_->add(kWind, true, 8);
    ProbeObject* other = battle_->add(kWind, true, 8);

    member->touchCallback(enemy);  // an ordinary fight
    EXPECT_EQ(battle_->selectedEnemy, nullptr);
    battle_->isBoss = true;
    member->touchCallback(enemy);  // the menu is closed
    EXPECT_EQ(battle_->selectedEnemy, nullptr);

    battle_->openCommand(member);
    EXPECT_EQ(battle_->battleState, BattleBase::STATE_COMMAND);
    battle_->openCommand(enemy);  // already open
    EXPECT_EQ(battle_->commandObject, member);

    enemy->touchCallback(enemy);
    EXPECT_EQ(battle_->selectedEnemy, enemy);
    other->touchCallback(other);
    EXPECT_EQ(battle_->selectedEnemy, other);
    other->touchCallback(other);  // a second touch clears
    EXPECT_EQ(battle_->selectedEnemy, nullptr);
    member->touchCallback(member);
    EXPECT_EQ(battle_->selectedAlly, member);

    enemy->touchCallback(enemy);
    enemy->damage(100000);  // a selected target that dies is forgotten
    EXPECT_EQ(battle_->selectedEnemy, nullptr);

    // Auto on closes the menu.
    battle_->setPlayerAuto(true);
    EXPECT_FALSE(battle_->isCommandOpen);
    EXPECT_EQ(battle_->commandObject, nullptr);
    EXPECT_EQ(battle_->battleState, BattleBase::STATE_RUNNING);
    EXPECT_TRUE(member->isAuto);
    battle_->setPlayerAuto(false);
    EXPECT_FALSE(member->isAuto);
}

TEST_F(BattleBaseTest, SidesAndStatus) {
    EXPECT_TRUE(battle_->isPlayerAllDead());  // no party counts as wiped
    EXPECT_TRUE(battle_->isEnemyAllDead());
    ProbeObject* member = battle_->add(kFire, false, 8);
    ProbeObject* enemy = battle_->add(kWind, true, 8);
    EXPECT_FALSE(battle_->isPlayerAllDead());
    enemy->damage(100000);
    EXPECT_TRUE(battle_->isEnemyAllDead());
    // Comparing addresses proves that the battle hands out its own lists and not copies.
    EXPECT_EQ(&battle_->getBattleObject(true), &battle_->enemies);
    EXPECT_EQ(&battle_->getSceneAbility(false), &battle_->playerSceneAbilities);

    // Gives initBattleStatus something to undo in each place: a state, an ailment and a queued
    // action.
    member->setObjectState(OBJECT_STATE::ACTION);
    member->addStatusBug(static_cast<int>(SKILL_DETAIL_TYPE::POISON), 10, 10.0f, nullptr);
    battle_->registerSkill(std::make_shared<TestAction>(), false);
    battle_->initBattleStatus();
    EXPECT_TRUE(battle_->skillQueue.empty());
    EXPECT_EQ(member->objectState, OBJECT_STATE::WAIT);
    EXPECT_TRUE(member->statusBugs.empty());

    // Leaves 40 of 100 HP, so the refill asked for with true can be seen.
    member->damage(60);
    battle_->initObjectStatus(battle_->players, true);
    EXPECT_EQ(member->hp, 100);
}

TEST_F(BattleBaseTest, TheManagerKnowsTheBattleOnStageAndTheQuest) {
    BattleManager* manager = BattleManager::getInstance();
    EXPECT_EQ(manager->battleBase, battle_);
    battle_->removeFromParent();
    EXPECT_EQ(manager->battleBase, nullptr);
    // The raw pointer is dropped here because leaving the stage may have released the battle.
    battle_ = nullptr;

    EXPECT_EQ(manager->getQuestId(), 1);
    manager->setQuestId(7);
    EXPECT_EQ(manager->getQuestId(), 7);
    EXPECT_EQ(manager->questId, 7);

    EXPECT_FLOAT_EQ(BattleManager::calculateScreenMargin(640.0f, 1136.0f), 0.0f);
    // The value agrees with 100 * (1 - (1024 / 768) / (1136 / 640)) = 100 * (1 - 1.3333 / 1.775),
    // the percentage by which the screen is less tall than 640 x 1136.
    EXPECT_NEAR(BattleManager::calculateScreenMargin(768.0f, 1024.0f), 24.8826f, 1e-3f);
    // An empty screen must give 0 and not the result of a division by zero.
    EXPECT_EQ(BattleManager::calculateScreenMargin(0.0f, 0.0f), 0.0f);
}

}  // namespace
}  // namespace battle_test
