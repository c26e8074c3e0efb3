/*
 * Plays party members and enemies through a test battle: queued actions, swaps, revival,
 * consumables, taps, coins and drops. Actions go into the battle's queue and start from there, so
 * tests advance frames until a condition holds, or run the engine until an animation ends. Results
 * are read from the objects as well as from the user tables. Drop tests first rewrite master rows
 * so that the rolls succeed, and managers reached through getInstance are shared, so their state
 * is reset where it matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/PopupManager.h"
#include "ControlFixture.h"
#include "Csb/Common/PartsCharacter.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/CountManager.h"
#include "Csb/SceneBattle/PartsBattleCharacterObject.h"
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"
#include "Csb/SceneBattle/Skill/SkillNormal.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/Record/IDataTableRecordManager.h"
#include "Work/WorkCommon.h"
#include "engine/ui/Sprite.h"

namespace battlecontrol_test {
namespace {

using BattleObjectsTest = ControlFixture;
using Mission = MDataTableMissionManager;

TEST_F(BattleObjectsTest, InABossFightTheSecondActionWaitsForTheFirst) {
    PartsBattleCharacterObject* first = fieldParty(2, 20);
    PartsBattleCharacterObject* second = battle_->party[1];
    addEnemy(10);
    battle_->isBoss = true;
    auto a = std::make_shared<SkillNormal>(kSkillStrike, 1, first, false);
    auto b = std::make_shared<SkillNormal>(kSkillStrike, 1, second, false);
    // Registering puts the skill in the queue; it starts when runSkill takes it out.
    battle_->registerSkill(a, false);
    battle_->registerSkill(b, false);
    ASSERT_TRUE(battle_->runSkill());
    // The test called runSkill itself, so it also sets the state that a frame would set, as the
    // last check shows.
    battle_->battleState = BattleBase::STATE_ACTION;
    EXPECT_TRUE(a->isStarted);
    EXPECT_FALSE(b->isStarted);
    // While the first runs the harness neither steps objects nor starts the next.
    ASSERT_TRUE(runUntil([&] { return a->isFinished; }));
    // Finishing the first action returns the battle to RUNNING, but the second has to wait for the
    // next frame to be started.
    EXPECT_FALSE(b->isStarted);
    EXPECT_EQ(battle_->battleState, BattleBase::STATE_RUNNING);
    frame();
    EXPECT_TRUE(b->isStarted);
    EXPECT_EQ(battle_->battleState, BattleBase::STATE_ACTION);
}

TEST_F(BattleObjectsTest, APartySwapWaitsForTheMembersTurnAndNeverHoldsTheBattle) {
    PartsBattleCharacterObject* member = fieldParty(1, 20);
    // An enemy held in ACTION does not fill its gauge, so it cannot put an action of its own into
    // the queue.
    addEnemy(10)->objectState = OBJECT_STATE::ACTION;
    std::vector<int> swaps;
    battle_->changePlayerHandler = [&swaps](int id) { swaps.push_back(id); };
    battle_->isBoss = true;
    member->changePlayer(7);
    // Emptying the gauge puts the member's turn a full gauge away, so the next frame must not swap
    // yet.
    member->atbGage = 0.0f;
    frame();
    EXPECT_TRUE(swaps.empty());
    // The gauge fills in speedLimit seconds at 30 frames each; 5 frames are added as slack. The
    // handler may be called once, with the id that was asked for.
    ASSERT_TRUE(runUntil([&] { return !swaps.empty(); }, static_cast<int>(member->speedLimit * 30.0f) + 5));
    EXPECT_EQ(swaps, std::vector<int>{7});
    // It ended as it started: the boss fight is not left waiting for it.
    EXPECT_EQ(battle_->battleState, BattleBase::STATE_RUNNING);
    // The finished swap is out of the queue by the end of this frame.
    frame();
    EXPECT_TRUE(battle_->skillQueue.empty());
}

TEST_F(BattleObjectsTest, ADeadMemberRevivesAfterItsGaugeOnlyOutsideBossFights) {
    for (const bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss fight" : "ordinary fight");
        battle_->isBoss = boss;
        PartsBattleCharacterObject* member = fieldParty(2, 20);
        // Nobody acts: the living stand still, the enemy never fills its gauge.
        for (PartsBattleObject* p : battle_->players) p->objectState = OBJECT_STATE::ACTION;
        addEnemy(10)->objectState = OBJECT_STATE::ACTION;
        // The loop above put this member into ACTION as well, so it goes back to WAIT before it is
        // struck down.
        member->objectState = OBJECT_STATE::WAIT;
        member->damage(member->hp);
        ASSERT_TRUE(member->isDead());
        ASSERT_TRUE(member->grave->isVisible());
        const int frames = static_cast<int>(member->speedLimit * 30.0f);
        // The two checks bracket the revival, as the exact frame depends on float sums. With a
        // limit of 5 seconds, 150 frames, the member must still be dead after 148 and back after
        // 152.
        for (int i = 0; i < frames - 2; ++i) frame();
        EXPECT_TRUE(member->isDead());
        for (int i = 0; i < 4; ++i) frame();
        // The expected value is the boss flag itself: in a boss fight the member stays dead and
        // the grave stays visible, otherwise both are false.
        EXPECT_EQ(member->isDead(), boss);
        EXPECT_EQ(member->grave->isVisible(), boss);
        if (!boss) {
            EXPECT_EQ(static_cast<float>(member->hp), member->getMaxHP());
            EXPECT_LT(member->atbGage, 0.2f);  // emptied on revival, a frame or two ago
        }
    }
}

TEST_F(BattleObjectsTest, AConsumableAtLevelOneIsSpentFromTheMemberAndTheStore) {
    PartsBattleCharacterObject* member = fieldParty(1, 20);
    auto* owned = IDataTableCharacterManager::getInstance();
    ASSERT_TRUE(owned->insertCharacterSkill(member->iCharacterId, kSkillConsumable));
    // The skill was added to the store after the member was created, so its slots are loaded
    // again.
    member->onInitSkill();
    addEnemy(10);
    battle_->isBoss = true;
    PartsBattleObject::Skill* slot = nullptr;
    // Finds the slot by id, because its position depends on the other skills the member owns.
    for (auto& s : member->skills)
        if (s.id == kSkillConsumable) slot = &s;
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->level, 1);
    const size_t before = member->skills.size();
    // The slot pointer refers to the entry this call removes, so it must not be read afterwards.
    member->runSkillPublic(slot);
    EXPECT_EQ(member->skills.size(), before - 1);
    for (const auto& s : member->skills) EXPECT_NE(s.id, kSkillConsumable);
    IDataTableCharacterManager::Skill stored;
    owned->selectCharacterSkill(member->iCharacterId, kSkillConsumable, stored);
    // An id of 0 means the lookup found no row; the count below asks the table directly.
    EXPECT_EQ(stored.i_character_skill_id, 0);
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM i_character_skill WHERE m_skill_id = 9103", 1), 0);
    // The use still runs: the slot's row was taken when it was queued.
    ASSERT_EQ(battle_->skillQueue.size(), 1u);
}

TEST_F(BattleObjectsTest, TapsAlternateAndAreRefusedWhileActingOrDead) {
    PartsBattleCharacterObject* member = fieldParty(1, 20);
    ss::Player* player = member->getDisplay().getCharacter()->getPlayer();
    ASSERT_NE(player, nullptr);
    // Whether a second attack animation exists depends on the character's data, so the first tap
    // is expected to play it or fall back to the plain one.
    const bool hasSecond = player->isExistAnime("attack_2/anime_1");
    EXPECT_TRUE(member->tap());
    EXPECT_EQ(member->objectState, OBJECT_STATE::TAP);
    EXPECT_EQ(player->getPlayAnimeName(), hasSecond ? "attack_2/anime_1" : "attack/anime_1");
    // A tap during a tap is accepted and switches to the other animation, without waiting for the
    // first to end.
    EXPECT_TRUE(member->tap());
    EXPECT_EQ(player->getPlayAnimeName(), "attack/anime_1");
    ASSERT_TRUE(engineUntil([&] { return member->objectState == OBJECT_STATE::WAIT; }));
    EXPECT_EQ(player->getPlayAnimeName(), "stay/anime_1");

    // A refused tap must leave the state alone, or it would break off the running action.
    member->objectState = OBJECT_STATE::ACTION;
    EXPECT_FALSE(member->tap());
    EXPECT_EQ(member->objectState, OBJECT_STATE::ACTION);
    member->objectState = OBJECT_STATE::WAIT;
    member->damage(member->hp);
    EXPECT_FALSE(member->tap());
    EXPECT_TRUE(member->isDead());
}

TEST_F(BattleObjectsTest, CoinsForDamageCountTheHpActuallyTakenAndAtLeastOne) {
    struct Case {
        int value, dealt;
        float maxHp;
        int coins;
    };
    // The value is paid in proportion to the hit points lost, cut to a whole number and raised to
    // at least 1. Of 500 dealt to 100 hit points, 100 count; 30 x 99 / 100 = 29.7 pays 29; 100 x 1
    // / 1000 = 0.1 still pays 1.
    const Case cases[] = {
        {100, 50, 100.0f, 50}, {100, 500, 100.0f, 100}, {100, 1, 1000.0f, 1}, {7, 0, 100.0f, 1}, {30, 99, 100.0f, 29},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartsBattleEnemyObject::coinsForDamage(c.value, c.dealt, c.maxHp), c.coins) << c.dealt;

    PartsBattleEnemyObject* enemy = addEnemy(10);
    // The coin stock is shared by the whole process, so it is emptied before the hit and again
    // afterwards.
    CountManager::getInstance()->resetCoinStock();
    enemy->damage(1);
    EXPECT_EQ(CountManager::getInstance()->getCoinStock(), 1);
    CountManager::getInstance()->resetCoinStock();
}

TEST_F(BattleObjectsTest, EachDeathTriesOneDropAndItemsDropOnlyInBossFights) {
    // Every drop succeeds when it is rolled.
    execMaster("UPDATE m_common_param SET value = 100 WHERE id IN (7, 8); "
               "UPDATE m_quest_character_set SET capture_rate = 100 WHERE id = 1");
    BattleManager::getInstance()->setQuestId(kQuest);
    auto* records = IDataTableRecordManager::getInstance();
    for (const bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss fight" : "ordinary fight");
        battle_->isBoss = boss;
        int drops = 0;
        int items = 0;
        for (int i = 0; i < 30; ++i) {
            // The counts are taken before the enemy dies, so the differences below belong to this
            // one death.
            const int diamonds = queryInt("SELECT diamond FROM i_user", 1);
            const int caught = records->getRecordCount(Mission::MISSION_TYPE_CAPTURE);
            const size_t owned = IDataTableItemManager::getInstance()->getItemVector().size();
            PartsBattleEnemyObject* enemy = addEnemy(10);
            enemy->damage(enemy->hp);
            // Adds up which of the three kinds changed: diamonds, captures or items. Another piece
            // of an item already owned need not lengthen the item list, so the enemy's drop item
            // id is checked too.
            const int kinds = (queryInt("SELECT diamond FROM i_user", 1) != diamonds) +
                              (records->getRecordCount(Mission::MISSION_TYPE_CAPTURE) != caught) +
                              (IDataTableItemManager::getInstance()->getItemVector().size() != owned || enemy->getDropItemId() != 0);
            EXPECT_LE(kinds, 1);
            drops += kinds;
            items += IDataTableItemManager::getInstance()->getItemVector().size() != owned ||
                     enemy->getDropItemId() != 0;
            EXPECT_TRUE(enemy->isDying);
            // Lets the death animation finish before the next enemy is added.
            ASSERT_TRUE(engineUntil([&] { return !enemy->isDying; }));
        }
        // The kind is picked at random and a pick may yield nothing, such as an item in an
        // ordinary fight, so 30 deaths are asked for just over 10 drops.
        EXPECT_GT(drops, 10);
        if (boss)
            EXPECT_GT(items, 0);
        else
            EXPECT_EQ(items, 0);
    }
}

TEST_F(BattleObjectsTest, ACaptureFillingTheBoxWarnsOnceAndAFullBoxCatchesNothing) {
    execMaster("UPDATE m_quest_character_set SET capture_rate = 100 WHERE id = 1");
    fieldParty(1, 20);
    const int owned = WorkCommon::getBoxCount();
    // Room for exactly one more.
    execMaster("UPDATE m_common_param SET value = " + std::to_string(owned + 1) + " WHERE id = 11");
    auto* records = IDataTableRecordManager::getInstance();
    const int caught = records->getRecordCount(Mission::MISSION_TYPE_CAPTURE);
    PartsBattleEnemyObject* enemy = addEnemy(10);
    // Called directly, so the test does not depend on which kind of drop a death would pick. This
    // capture takes the box from one free place to full.
    enemy->monsterDrop();
    EXPECT_EQ(WorkCommon::getBoxCount(), owned + 1);
    EXPECT_EQ(records->getRecordCount(Mission::MISSION_TYPE_CAPTURE), caught + 1);
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM i_collection_character WHERE m_character_id = 1001", 1), 1);
    EXPECT_TRUE(PopupManager::getInstance()->isPooupHistory(PartsBattleEnemyObject::kBoxCautionPopup));
    EXPECT_EQ(enemy->pendingAnimations, 1);

    // Taken after the warning, so the second drop must add no popup, no capture and no animation.
    const size_t popups = PopupManager::getInstance()->size();
    enemy->monsterDrop();
    EXPECT_EQ(WorkCommon::getBoxCount(), owned + 1);
    EXPECT_EQ(records->getRecordCount(Mission::MISSION_TYPE_CAPTURE), caught + 1);
    EXPECT_EQ(PopupManager::getInstance()->size(), popups);
    EXPECT_EQ(enemy->pendingAnimations, 1);
    // The popup manager outlives the test, so the open warning is cleared for the tests that
    // follow.
    PopupManager::getInstance()->clear();
}

TEST_F(BattleObjectsTest, AnItemAtItsMaximumTurnsIntoCoins) {
    execMaster("UPDATE m_common_param SET value = 100 WHERE id = 8; "
               "UPDATE m_item SET m_quest_id = 0; UPDATE m_item SET m_quest_id = 1, max_count = 2 WHERE id = 3");
    // Starts one piece below the maximum of 2, so the first drop fills it and the second finds it
    // full.
    execUser("INSERT INTO i_item (m_item_id, count) VALUES (3, 1)");
    BattleManager::getInstance()->setQuestId(kQuest);
    battle_->isBoss = true;
    struct Step {
        int count;
        int dropItemId;
        bool paid;
    };
    // Below the maximum the piece is counted; at it the drop pays coins instead.
    const Step steps[] = {{2, 3, false}, {2, 0, true}};
    // The steps build on each other: the second relies on the count of 2 that the first left in
    // the table.
    for (const Step& step : steps) {
        PartsBattleEnemyObject* enemy = addEnemy(10);
        const int coins = queryInt("SELECT coin FROM i_user", 1);
        enemy->itemDrop();
        EXPECT_EQ(queryInt("SELECT count FROM i_item WHERE m_item_id = 3", 1), step.count);
        EXPECT_EQ(enemy->getDropItemId(), step.dropItemId);
        // The payout is worked out from the enemy's level of 10, the one given to addEnemy, so the
        // two have to change together.
        const int paid = WorkCommon::calculateDropExp(10, 100) * PartsBattleEnemyObject::kItemCoinsFactor;
        EXPECT_EQ(queryInt("SELECT coin FROM i_user", 1), coins + (step.paid ? paid : 0));
        // The drop's animations have to end before the next enemy is added.
        ASSERT_TRUE(engineUntil([&] { return enemy->pendingAnimations == 0; }));
    }
}

}  // namespace
}  // namespace battlecontrol_test
