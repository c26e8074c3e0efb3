// The party screens over the running hub: what a pending battle change locks, the shared sort,
// the long press, the discard list of a level-up and refused changes, through touches.
#include <gtest/gtest.h>

#include <memory>

#include "App/BotTouch.h"
#include "Common/CommonText.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterDetailCell.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/PartsPopupSort.h"
#include "Csb/SceneStrengthen/PartsPowerUp.h"
#include "Csb/SceneStrengthen/PartsPowerUpCell.h"
#include "Csb/SceneStrengthen/PartsSortButton.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"
#include "Csb/SceneStrengthen/SceneCharacterBox.h"
#include "Csb/SceneStrengthen/SceneCharacterDetail.h"
#include "Csb/SceneStrengthen/ScenePowerUp.h"
#include "Csb/SceneStrengthen/SceneStrengthen.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "SceneManager.h"
#include "Work/WorkCommon.h"
#include "Work/WorkGacha.h"
#include "engine/base/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/QuestHub.h"
#include "support/UiDriver.h"

namespace {

// Each test opens a screen on the stage, touches it through UiDriver, runs frames so that the
// touch takes effect, and reads the result from the popup manager, whose top entry is the screen
// or message in front. The characters written in SetUp are the data that the expected ids and
// levels below are worked out from.
class PartyScreensTest : public QuestHubFixture {
protected:
    void SetUp() override {
        QuestHubFixture::SetUp();
        // Party 1..3 (1 leads); bench 4 and 5 at different levels.
        execUser("UPDATE i_user SET coin = 1000000");
        // Ids follow the order of the rows, after character 1 which the base fixture supplies: 2
        // is kind 3 at level 4, 3 is kind 4 at level 9, 4 is kind 9 at level 2 and 5 is kind 10 at
        // level 30. A character_order of 0 means the bench. Reordering the rows changes the ids
        // that the tests name.
        execUser(
            "INSERT INTO i_character (m_character_id, level, character_order) VALUES "
            "(3, 4, 2), (4, 9, 3), (9, 2, 0), (10, 30, 0)");
    }
    void TearDown() override {
        // A failed ASSERT leaves a test at once, perhaps while a write is still set to fail. The
        // database object is shared by the tests, so the fault is taken off here before the next
        // one starts.
        CoreDatabase::getInstance()->setFailingWrite(0);
        QuestHubFixture::TearDown();
    }
    // Returns null when the layout cannot be built, so callers assert the result first. The half
    // second of frames passes before the caller sends its first touch.
    template <typename Screen>
    Screen* openScreen() {
        Screen* screen = Screen::createFromLayout();
        if (!screen) return nullptr;
        screen->show();
        stage_->seconds(0.5);
        return screen;
    }
    // Searches by the id that a cell shows at this moment, so look the cell up again after a
    // change instead of keeping the pointer. Null means that no cell shows the character.
    static PartsPartyCell* cellOf(SceneStrengthen* party, int iid) {
        for (PartsPartyCell* cell : party->getCells())
            if (cell->getICharacterId() == iid) return cell;
        return nullptr;
    }
    static std::string topText() {
        auto* popup = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
        return popup && popup->getTextLabel() ? popup->getTextLabel()->getString() : "<none>";
    }
    static std::vector<int> idsOf(const std::vector<IDataTableCharacter::Character>& list) {
        std::vector<int> ids;
        for (const auto& c : list) ids.push_back(c.i_character_id);
        return ids;
    }
};

TEST_F(PartyScreensTest, APendingBattleChangeLocksBothCharactersItNames) {
    SceneBattle* hub = enterHub();
    ASSERT_NE(hub, nullptr);
    // The change takes 2 out of the battle party and brings 4 in. That makes 2 the locked cell on
    // the party screen and 4 the locked choice in the picker, while 3 and 5 are in no change and
    // stay free.
    SceneBattle::ChangeData pending;
    pending.id = 99;
    pending.oldICharacterId = 2;
    pending.newICharacterId = 4;
    hub->changes.push_back(pending);

    // Opened after the change is in the hub's list, so the cells are built with it already
    // pending.
    auto* party = openScreen<SceneStrengthen>();
    ASSERT_NE(party, nullptr);
    PartsPartyCell* locked = cellOf(party, 2);
    PartsPartyCell* free = cellOf(party, 3);
    ASSERT_TRUE(locked && free);
    EXPECT_FALSE(locked->getChangeButton()->isEnabled());
    auto* lockedLabel = dynamic_cast<engine::Label*>(locked->getChangeButton()->getChildByName("_lblChange"));
    ASSERT_NE(lockedLabel, nullptr);
    EXPECT_EQ(lockedLabel->getString(), CommonText::get(34));
    EXPECT_TRUE(free->getChangeButton()->isEnabled());
    // Passes if the touch is not taken, or if it is taken but no picker comes up.
    EXPECT_FALSE(UiDriver::tapNode(locked->getChangeButton()) &&
                 dynamic_cast<SceneCharacterBox*>(PopupManager::getInstance()->top()));

    ASSERT_TRUE(UiDriver::tapNode(free->getChangeButton()));
    stage_->seconds(0.5);
    auto* box = dynamic_cast<SceneCharacterBox*>(PopupManager::getInstance()->top());
    ASSERT_NE(box, nullptr);
    engine::Button* change = box->getLargeTable()->getSecondButton();
    // The icon of 4 can still be tapped. It is the confirming button that stays off for it and
    // comes on for 5, so the lock is checked at the last step before a swap.
    for (const auto& [iid, allowed] : {std::pair<int, bool>{4, false}, {5, true}}) {
        SCOPED_TRACE(iid);
        PartsCharacterIcon* icon = box->getGrid().findIcon(iid);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(UiDriver::tapNode(icon));
        stage_->frames(1);
        EXPECT_EQ(change->isEnabled(), allowed);
    }
    // Empties the hub's list again, so that the made-up change is gone before teardown.
    hub->changes.clear();
}

TEST_F(PartyScreensTest, ASortChosenInOneListSortsTheOthers) {
    ScenePowerUp* powerUp = openScreen<ScenePowerUp>();
    ASSERT_NE(powerUp, nullptr);
    PartsPowerUp* page = powerUp->getLevelUpPage();
    ASSERT_TRUE(UiDriver::tapNode(page->getSortButton()->getChildByName("btn")));
    stage_->seconds(0.5);
    auto* sort = dynamic_cast<PartsPopupSort*>(PopupManager::getInstance()->top());
    ASSERT_NE(sort, nullptr);
    // "Level, highest first" (common string 54) is the third entry.
    ASSERT_EQ(sort->getEntries().at(2), 54);
    sort->choose(2);
    stage_->seconds(0.5);
    // The shared key is kept as the entry's text, not as its index or string number.
    EXPECT_EQ(CharacterScreenKit::getSortKey(), CommonText::get(54));
    EXPECT_EQ(idsOf(page->getGrid().getList()), (std::vector<int>{5, 3, 2, 4, 1}));
    // Levels 30, 9, 4, 2, 1; the bench list opened later follows the same key.
    PopupManager::getInstance()->clear();
    auto* box = SceneCharacterBox::createFromLayout();
    ASSERT_NE(box, nullptr);
    // Names the party member to be replaced, before show() fills the list. The list then offers
    // the bench alone, which is why two ids are expected below and not five.
    box->setPartyMember(2);
    box->show();
    stage_->seconds(0.5);
    // Level 30 comes before level 2. Plain id order would give 4 before 5, so the result shows
    // that the key chosen on the other screen is in use.
    EXPECT_EQ(idsOf(box->getGrid().getList()), (std::vector<int>{5, 4}));
}

TEST_F(PartyScreensTest, ALongPressOnAnOwnedCharactersIconOpensItsDetails) {
    ScenePowerUp* powerUp = openScreen<ScenePowerUp>();
    ASSERT_NE(powerUp, nullptr);
    PartsCharacterIcon* icon = powerUp->getLevelUpPage()->getGrid().findIcon(3);
    ASSERT_NE(icon, nullptr);
    const engine::Vec2 at = UiDriver::centreOf(icon);
    ASSERT_TRUE(UiDriver::press(at));
    // The finger stays down without moving for 0.6 seconds, long enough to count as a long press.
    // Releasing earlier would make it a tap, which selects the character instead.
    stage_->seconds(0.6);
    UiDriver::release(at);
    stage_->seconds(0.5);
    auto* detail = dynamic_cast<SceneCharacterDetail*>(PopupManager::getInstance()->top());
    ASSERT_NE(detail, nullptr);
    // Its skill button is the short picture: the label stays on it.
    engine::Button* skills = detail->getCharacterCell()->getAbilityButton();
    ASSERT_NE(skills, nullptr);
    auto* label = dynamic_cast<engine::Label*>(skills->getChildByName("_lblAbility"));
    ASSERT_NE(label, nullptr);
    const engine::Size& room = skills->getContentSize();
    // The content size leaves out the scale, so it is multiplied in. A label 80 wide at scale 0.5
    // reaches 20 to each side of its position, and must therefore sit between 20 and the button's
    // width less 20.
    const float half = label->getContentSize().width * label->getScale() * 0.5f;
    EXPECT_GE(label->getPositionX() - half, 0.0f);
    EXPECT_LE(label->getPositionX() + half, room.width);
    EXPECT_NE(powerUp->getLevelUpPage()->getCharacterCell()->getICharacterId(), 3)
        << "a long press is no tap";

    // An icon of a master character only opens nothing.
    PopupManager::getInstance()->clear();
    PartsCharacterIcon* catalogue = PartsCharacterIcon::createFromLayout();
    ASSERT_NE(catalogue, nullptr);
    catalogue->setPosition(300, 300);
    // The icon has to be in the running scene to be drawn and to receive the touch.
    stage_->scene()->addChild(catalogue);
    // Sets a master id without an owned character behind it, so there are no details to open. The
    // press that follows is timed like the first one.
    catalogue->setCharacterM(3);
    stage_->frames(1);
    const engine::Vec2 point = UiDriver::centreOf(catalogue);
    UiDriver::press(point);
    stage_->seconds(0.6);
    UiDriver::release(point);
    stage_->seconds(0.5);
    EXPECT_TRUE(PopupManager::getInstance()->empty());
}

TEST_F(PartyScreensTest, ALevelUpWithoutARoomForItsSkillAsksWhatToForget) {
    // The leader (kind 1) learns skill 31 at level 8 and holds five skills already.
    execUser("UPDATE i_character SET level = 7 WHERE i_character_id = 1");
    // Clears the leader's skills first, so that the five rows below fill the slots exactly.
    execUser("DELETE FROM i_character_skill WHERE i_character_id = 1");
    execUser(
        "INSERT INTO i_character_skill (i_character_id, m_skill_id, level) VALUES "
        "(1, 4, 1), (1, 10, 1), (1, 5, 1), (1, 6, 1), (1, 7, 1)");
    ScenePowerUp* powerUp = openScreen<ScenePowerUp>();
    ASSERT_NE(powerUp, nullptr);
    PartsPowerUp* page = powerUp->getLevelUpPage();
    ASSERT_TRUE(UiDriver::tapNode(page->getGrid().findIcon(1)));
    stage_->frames(1);
    ASSERT_TRUE(UiDriver::tapNode(page->getCharacterCell()->getLevelUpButton()));
    stage_->seconds(0.5);
    auto* discard = dynamic_cast<PartsTrashSkillSelect*>(PopupManager::getInstance()->top());
    ASSERT_NE(discard, nullptr);
    // Five skills held and the one being learned. The new skill is listed too, and the level-up
    // waits for the choice.
    ASSERT_EQ(discard->getWorkingList().size(), 6u);
    engine::Button* decide = discard->getLargeTable()->getThirdButton();
    EXPECT_FALSE(decide->isEnabled());
    // The fixed skill (row 0) cannot be chosen; row 1 can.
    engine::TableView* table = discard->getTableView();
    // Both rows get the same touch, and the selection afterwards shows which one was accepted.
    for (ssize_t row : {0, 1}) {
        engine::TableViewCell* cell = table->cellAtIndex(row);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(UiDriver::tapNode(cell->getChildByTag(PartsTrashSkillSelect::kCellTag)));
        stage_->frames(1);
    }
    // The selection holds skill ids, not rows: row 1 is the second skill inserted above, id 10.
    // One discard brings six down to five, so the button comes on.
    EXPECT_EQ(discard->getSelection(), (std::vector<int>{10}));
    EXPECT_TRUE(decide->isEnabled());
    ASSERT_TRUE(UiDriver::tapNode(decide));
    stage_->seconds(0.5);
    const auto* leader = IDataTableCharacterManager::getInstance()->getCharacterByIId(1);
    EXPECT_EQ(leader->level, 8);
    std::vector<IDataTableCharacter::Skill> skills;
    IDataTableCharacterManager::getInstance()->selectCharacterSkill(1, skills);
    std::vector<int> ids;
    for (const auto& s : skills) ids.push_back(s.m_skill_id);
    // Skill 10 is gone, the others keep their order and 31 comes last.
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 6, 7, 31}));
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(PartyScreensTest, RefusedLeaderAndOrderChangesSaySoAndChangeNothing) {
    auto* party = openScreen<SceneStrengthen>();
    ASSERT_NE(party, nullptr);
    const std::string before = userStateInDatabase();
    // Makes the next write fail. The fault is on just for the tap, so the change has to be written
    // during the tap itself and not in a later frame.
    CoreDatabase::getInstance()->setFailingWrite(1);
    ASSERT_TRUE(UiDriver::tapNode(cellOf(party, 2)->getChangeLeaderButton()));
    CoreDatabase::getInstance()->setFailingWrite(0);
    stage_->seconds(0.5);
    EXPECT_EQ(topText(), CommonText::get(CharacterScreenKit::kSaveFailedStringId));
    EXPECT_EQ(userStateInDatabase(), before);
    EXPECT_EQ(userStateInMemory(), before);
    EXPECT_TRUE(cellOf(party, 1)->getCharacter().is_leader);
    // Closes the message, which lies over the party screen and would be in the way of the next
    // tap.
    PopupManager::getInstance()->top()->removeDialog(nullptr);
    stage_->seconds(0.5);

    ASSERT_TRUE(UiDriver::tapNode(cellOf(party, 2)->getChangeButton()));
    stage_->seconds(0.5);
    auto* box = dynamic_cast<SceneCharacterBox*>(PopupManager::getInstance()->top());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(UiDriver::tapNode(box->getGrid().findIcon(4)));
    stage_->frames(1);
    CoreDatabase::getInstance()->setFailingWrite(1);
    ASSERT_TRUE(UiDriver::tapNode(box->getLargeTable()->getSecondButton()));
    CoreDatabase::getInstance()->setFailingWrite(0);
    stage_->seconds(0.5);
    EXPECT_EQ(topText(), CommonText::get(CharacterScreenKit::kSaveFailedStringId));
    EXPECT_EQ(userStateInDatabase(), before);
    EXPECT_EQ(userStateInMemory(), before);
    PopupManager::getInstance()->top()->removeDialog(nullptr);
    stage_->seconds(0.5);
    // With the message closed, the same picker is in front again, so the player can retry without
    // choosing the party member anew.
    EXPECT_EQ(PopupManager::getInstance()->top(), box) << "the picker stays";
}

}  // namespace
