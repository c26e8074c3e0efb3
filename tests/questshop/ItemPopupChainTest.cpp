// After a boss fight the hub shows one popup per item its enemies gained, one after the other,
// and leaves only when the last is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Common/PopupManager.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/PartsBattleEnemyObject.h"
#include "Csb/SceneBattle/PartsBossButton.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneItem/PartsPopupItem.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/MDataManager/MDataAbilityManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableQuestManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "questshop/HubScreenFixture.h"

namespace {

class ItemPopupChainTest : public HubScreenFixture {
protected:
    // A missing row counts as zero, so the first piece of an item shows as a rise from 0 to 1 just
    // as the second does from 1 to 2.
    static int ownedCount(int itemId) {
        IDataTableItemManager::Item item;
        return IDataTableItemManager::getInstance()->selectItemByMid(itemId, &item) ? item.count : 0;
    }
};

TEST_F(ItemPopupChainTest, ThePopupsListExactlyTheItemsGainedAndTheHubWaitsForTheLast) {
    std::vector<MData::Item> drops;
    // Read before the update below takes the other items off quest 1; the first one found is the
    // one that stays.
    MDataTableItemManager::getInstance()->selectItemListFromQuest(1, drops);
    ASSERT_FALSE(drops.empty());
    const int item = drops.front().id;
    const int floors = MDataTableQuestManager::getInstance()->getQuest(1)->floor_count;
    // Every boss enemy drops quest 1's one item, which can be held twice; a drop beyond pays coins.
    execMaster("UPDATE m_item SET m_quest_id = 0 WHERE m_quest_id = 1 AND id <> " + std::to_string(item) +
               "; UPDATE m_item SET max_count = 2 WHERE id = " + std::to_string(item) +
               "; UPDATE m_common_param SET value = 100 WHERE id = " +
               std::to_string(MDataTableCommonManager::kParamItemDropRate));
    const MData::Item* master = MDataTableItemManager::getInstance()->getItem(item);
    const MData::Ability* ability = MDataAbilityManager::getInstance()->getAbility(master->m_ability_id);
    ASSERT_NE(ability, nullptr);
    const std::string description = TextFormat::format(ability->description, master->ability_value);

    // With none held the boss enemies can give two pieces, with one held just one more, so the two
    // passes make a chain of two popups and a chain of one.
    for (int ownedBefore : {0, 1}) {
        SCOPED_TRACE(ownedBefore);
        BattleManager::getInstance()->setQuestId(1);  // a first clear moved on to quest 2
        // The stored floor count equals the quest's own, and on that ground the boss button is
        // expected to be enabled further down.
        execUser(
            "DELETE FROM i_item; DELETE FROM i_quest; INSERT INTO i_quest (m_quest_id, floor_clear_count, "
            "clear_status) VALUES (1, " +
            std::to_string(floors) + ", 1)");
        // Owning none is stored as no row at all rather than as a row with count 0.
        if (ownedBefore > 0)
            execUser("INSERT INTO i_item (m_item_id, count) VALUES (" + std::to_string(item) + ", " +
                     std::to_string(ownedBefore) + ")");
        SceneBattle* hub = enterHub();
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(runUntil([hub] { return hub->battleState == SceneBattle::STATE_RUNNING; }, 300));
        ASSERT_TRUE(hub->bossButton->getEnable());
        tapAndSettle(hub->bossButton->button);
        // The ordinary battle is already in STATE_RUNNING, so isBoss must hold as well, or the
        // wait would end before the boss fight begins. The limit is 3600 frames.
        ASSERT_TRUE(runUntil([hub] { return hub->isBoss && hub->battleState == SceneBattle::STATE_RUNNING; },
                             30 * 120));
        // Two enemies are the least that can fill the item from 0 to 2.
        ASSERT_GE(hub->enemies.size(), 2u);

        std::vector<int> gained;
        for (PartsBattleObject* object : hub->enemies) {
            auto* enemy = dynamic_cast<PartsBattleEnemyObject*>(object);
            ASSERT_NE(enemy, nullptr);
            // The drop is called by hand, so it does not hang on how the fight goes, and a gain is
            // judged by the stored count, not by what the enemy reports.
            const int before = ownedCount(item);
            enemy->itemDrop();
            const bool gain = ownedCount(item) > before;
            if (gain) gained.push_back(item);
            // An enemy whose drop finds the item full reports 0: with one held, the first enemy
            // reports the item and the later ones 0.
            EXPECT_EQ(enemy->getDropItemId(), gain ? item : 0);
        }
        EXPECT_EQ(gained.size(), static_cast<size_t>(2 - ownedBefore)) << "up to the maximum of two";

        hub->battleState = SceneBattle::STATE_BOSS_WON;
        std::vector<int> shown;
        // Ends when the hub is replaced, or after 1800 turns, so that a stuck chain fails instead
        // of hanging. The check comes before each turn, so hub is read only while it is still the
        // current one.
        for (int frame = 0; frame < 30 * 60 && currentHub() == hub; ++frame) {
            auto* popup = dynamic_cast<PartsPopupItem*>(PopupManager::getInstance()->top());
            if (!popup) {
                frames(1);
                continue;
            }
            shown.push_back(popup->getItemId());
            EXPECT_EQ(popup->getDescription()->getString(), description);
            EXPECT_EQ(PopupManager::getInstance()->size(), 1u) << "one at a time";
            // The count still includes the popup on screen, which shown already holds: with two
            // gained it is 2 - 1 + 1 = 2 at the first and 2 - 2 + 1 = 1 at the last.
            EXPECT_EQ(hub->itemPopupCount, static_cast<int>(gained.size() - shown.size() + 1));
            seconds(0.5);
            EXPECT_EQ(currentHub(), hub) << "the hub waits while a popup is open";
            tapAndSettle(popup->getLargeTable()->getCloseButton());
        }
        // The entries are all the same id, so this compares above all how many popups came.
        EXPECT_EQ(shown, gained);
        EXPECT_NE(currentHub(), hub) << "the hub moves on after the last popup";
    }
}

}  // namespace
