// The quest select over the running hub, through touches: a locked quest keeps the current
// one; an unlocked one is confirmed, stored and fought in a new hub.
#include <gtest/gtest.h>

#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/PartsStageButton.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneQuest/PartsQuestCell.h"
#include "Csb/SceneQuest/SceneQuest.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "questshop/HubScreenFixture.h"

namespace {

class QuestSelectScreenTest : public HubScreenFixture {
protected:
    void SetUp() override {
        // The base set-up comes first and the test enters the hub later, so the hub builds on the
        // rows written here.
        HubScreenFixture::SetUp();
        // Quest 1 cleared and quest 2 reached; the special quests 9 and 10 want items nobody has.
        execUser(
            "DELETE FROM i_quest; DELETE FROM i_item; INSERT INTO i_quest (m_quest_id, floor_clear_count, "
            "clear_status) VALUES (1, 4, 2), (2, 0, 0)");
    }
    // Null when something other than the quest select ended up on top; the tests assert on it
    // before use.
    SceneQuest* openFrom(SceneBattle* hub) {
        tapAndSettle(hub->stageButton->button);
        return dynamic_cast<SceneQuest*>(PopupManager::getInstance()->top());
    }
    static PartsQuestCell* cellAt(SceneQuest* screen, int row) {
        // The table may have no cell for the row, and the quest cell hangs inside the table's cell
        // under a tag; a miss at either step comes back as null.
        engine::TableViewCell* cell = screen->getTableView()->cellAtIndex(row);
        return cell ? dynamic_cast<PartsQuestCell*>(cell->getChildByTag(SceneQuest::kCellTag)) : nullptr;
    }
    static int storedQuest() {
        // Read back as a restarted game would.
        engine::UserDefault::destroyInstance();
        // The new instance knows what was saved, not what was merely set. The default of 0 is no
        // quest the tests expect, so a missing key fails too.
        return engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kQuestId, 0);
    }
};

// The refusal is checked on several sides: the message, the quest in memory, the stored id, and
// the hub, which must be the same object still on quest 1.
TEST_F(QuestSelectScreenTest, ALockedQuestTappedLeavesTheCurrentQuestAndItsBattleAlone) {
    SceneBattle* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    SceneQuest* screen = openFrom(hub);
    ASSERT_NE(screen, nullptr);
    tapAndSettle(screen->getSpecialButton());
    ASSERT_EQ(screen->getTab(), SceneQuest::kTabSpecial);
    ASSERT_FALSE(screen->getRows().empty());
    ASSERT_TRUE(screen->getRows().front().locked);
    PartsQuestCell* cell = cellAt(screen, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->getLock()->isVisible());
    // The lock's position is taken as its middle, so half the width leads to its left edge: at x
    // 500 and 40 wide it would begin at 480. The label's position is taken as its left end, hence
    // the full scaled width below.
    const float lockLeft = cell->getLock()->getPositionX() - cell->getLock()->getContentSize().width * 0.5f;
    const engine::Label* conditions = cell->getPercentLabel();
    EXPECT_LE(conditions->getPositionX() + conditions->getContentSize().width * conditions->getScaleX(),
              lockLeft)
        << "the unlock conditions end short of the lock";

    tapRow(screen->getTableView(), 0);
    EXPECT_EQ(topMessageText(), common(SceneQuest::kLockedStringId));
    ASSERT_NE(topMessage()->getButton(), nullptr);
    tapAndSettle(topMessage()->getButton());
    // A few more frames, so that a quest change coming late would still be seen below.
    frames(5);
    EXPECT_EQ(PopupManager::getInstance()->top(), screen);
    EXPECT_EQ(BattleManager::getInstance()->getQuestId(), 1);
    EXPECT_EQ(storedQuest(), 1);
    EXPECT_EQ(currentHub(), hub) << "the battle goes on";
    EXPECT_EQ(hub->quest.id, 1);
}

// The same row is tapped twice, declined and then accepted, so the second round also shows that
// declining left the list usable. Accepting replaces the hub; after that the old pointer serves
// just for comparing addresses.
TEST_F(QuestSelectScreenTest, AnUnlockedQuestIsConfirmedStoredAndFoughtInANewHub) {
    SceneBattle* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    SceneQuest* screen = openFrom(hub);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getTab(), SceneQuest::kTabNormal);
    ASSERT_EQ(screen->getRows().size(), 2u);
    // A copy, so the name and id do not depend on the screen's list while popups open and close
    // over it.
    const SceneQuest::QuestData second = screen->getRows().front();
    ASSERT_EQ(second.questId, 2) << "highest id first";

    // Declined first: nothing changes.
    tapRow(screen->getTableView(), 0);
    ASSERT_NE(topMessage(), nullptr);
    EXPECT_EQ(topMessageText(), TextFormat::format(common(SceneQuest::kConfirmStringId), second.name));
    tapAndSettle(topMessage()->getNegativeButton());
    EXPECT_EQ(PopupManager::getInstance()->top(), screen);
    EXPECT_EQ(BattleManager::getInstance()->getQuestId(), 1);

    tapRow(screen->getTableView(), 0);
    ASSERT_NE(topMessage(), nullptr);
    // The wait in here has to cover the change of scene as well, since the new hub is asked for
    // right after it.
    tapAndSettle(topMessage()->getButton());
    EXPECT_EQ(BattleManager::getInstance()->getQuestId(), 2);
    EXPECT_EQ(storedQuest(), 2) << "stored and flushed";
    SceneBattle* next = currentHub();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, hub) << "the battle restarts";
    EXPECT_EQ(next->quest.id, 2);
    EXPECT_TRUE(PopupManager::getInstance()->empty()) << "no popup outlives the old hub";
    EXPECT_EQ(errorCount(""), 0);
}

}  // namespace
