// The party cell, the party screen and the box picker driven frame by frame over real data.
#include <gtest/gtest.h>

#include <memory>

#include "Common/PopupManager.h"
#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsPartyCell.h"
#include "Csb/SceneStrengthen/SceneCharacterBox.h"
#include "Csb/SceneStrengthen/SceneStrengthen.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/WorkCommon.h"
#include "engine/base/Scene.h"
#include "engine/ui/Label.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// Gives the tests a headless stage and a user with plenty of coins and a single character, whose
// id is 1. Tests shape that row with SQL, show it in a cell or screen, tap buttons through
// UiDriver and run a few frames. Many then compare the user state held in memory with the one in
// the database, because a screen action has to change both or neither.
class CharacterScreensTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        stage_ = std::make_unique<HeadlessStage>();
        execUser("UPDATE i_user SET coin = 1000000");
        // A first start grants this character.
        const int first = static_cast<int>(MDataTableCommonManager::getInstance()->getCommonParam(
            MDataTableCommonManager::kParamFirstCharacterId));
        ASSERT_TRUE(IDataTableCharacterManager::getInstance()->insertCharacter(first, &first_, 1));
        // The tests write this id as a literal in their SQL, so a different one would make them
        // change the wrong row or none.
        ASSERT_EQ(first_, 1);
    }
    void TearDown() override {
        // The injected failure lives in a singleton. A test that stops early at an ASSERT could
        // leave it armed, and the next test would then meet it.
        CoreDatabase::getInstance()->setFailingWrite(0);
        // Popups are cleared while the stage still exists.
        PopupManager::getInstance()->clear();
        stage_.reset();
        GameDataFixture::TearDown();
    }
    // Gives null when the layout cannot be loaded, so callers assert on the result. The row is
    // read when the id is set, which means a test has to prepare it before calling this.
    PartsPartyCell* cellFor(int iid) {
        PartsPartyCell* cell = PartsPartyCell::createFromLayout();
        if (!cell) return nullptr;
        cell->setPosition(426, 568);
        stage_->scene()->addChild(cell);
        cell->setICharacterId(iid);
        stage_->frames(1);
        return cell;
    }
    // A missing child or one of another type gives a marker text, so the comparison fails with a
    // readable message instead of a null access.
    static std::string label(engine::Node* node, const char* name) {
        auto* l = dynamic_cast<engine::Label*>(node->getChildByName(name));
        return l ? l->getString() : "<none>";
    }
    // The id must exist, since the lookup result is dereferenced unchecked.
    static const IDataTableCharacter::Character& stored(int iid) {
        return *IDataTableCharacterManager::getInstance()->getCharacterByIId(iid);
    }
    std::unique_ptr<HeadlessStage> stage_;
    int first_ = 0;
};

TEST_F(CharacterScreensTest, GradeUpFaceAndFactorAtTheCapThenTheNormalFace) {
    execUser("UPDATE i_character SET level = 20, grade = 0 WHERE i_character_id = 1");
    PartsPartyCell* cell = cellFor(1);
    ASSERT_NE(cell, nullptr);
    const int rarity = cell->getMasterCharacter().rarity;
    // Makes sure that 20 is merely the cap of grade 0 and not the character's final level, where
    // no further step would be offered.
    ASSERT_LT(20, cell->getCharacterMaxLevel());
    EXPECT_EQ(cell->getLevelUpButton()->getCurrentPicture(), "button_long_maxup_en.png");
    // At a grade cap the step costs four times the normal experience price for that level.
    EXPECT_EQ(cell->getPrice(), WorkCommon::calculateNextExp(20, 0, rarity) * 4);
    EXPECT_EQ(label(cell->getLevelUpButton(), "_lblPrice"), std::to_string(cell->getPrice()));
    EXPECT_EQ(label(cell, "_lblLevel"), "Lv:20/20");

    UiDriver::tapNode(cell->getLevelUpButton());
    stage_->frames(2);
    // One tap raises both values: level 20 becomes 21 and grade 0 becomes 1, which moves the cap
    // from 20 to 40 and brings back the normal button picture.
    EXPECT_EQ(stored(1).level, 21);
    EXPECT_EQ(stored(1).grade, 1);
    EXPECT_EQ(cell->getLevelUpButton()->getCurrentPicture(), "button_long_lvup.png");
    EXPECT_EQ(label(cell, "_lblLevel"), "Lv:21/40");
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(CharacterScreensTest, AtTheMaximumLevelThePriceReadsMaxAndTheButtonDoesNothing) {
    // Only a starting point for building the cell. The real maximum is then asked from the cell
    // and written to the row.
    execUser("UPDATE i_character SET level = 100, grade = 4 WHERE i_character_id = 1");
    PartsPartyCell* cell = cellFor(1);
    ASSERT_NE(cell, nullptr);
    const int maxLevel = cell->getCharacterMaxLevel();
    execUser("UPDATE i_character SET level = " + std::to_string(maxLevel) + " WHERE i_character_id = 1");
    // Setting the same id again makes the cell read the changed row; without it the cell would
    // still show the level from before.
    cell->setICharacterId(1);
    EXPECT_EQ(label(cell->getLevelUpButton(), "_lblPrice"), MDataTableCommonManager::getInstance()->getCommonString(131));
    const std::string before = userStateInDatabase();
    UiDriver::tapNode(cell->getLevelUpButton());
    stage_->frames(2);
    EXPECT_EQ(userStateInDatabase(), before);
}

TEST_F(CharacterScreensTest, ARefusedLevelUpShowsTheMessageAndMemoryEqualsTheDatabase) {
    PartsPartyCell* cell = cellFor(1);
    ASSERT_NE(cell, nullptr);
    const std::string before = userStateInDatabase();
    // Each pass makes a different write of the level-up fail. Whichever it is, the database must
    // end exactly as it was, with no coins taken for a level that was not gained.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        CoreDatabase::getInstance()->setFailingWrite(failing);
        UiDriver::tapNode(cell->getLevelUpButton());
        stage_->frames(1);
        // Disarmed before the checks, so that the failure is limited to the tap.
        CoreDatabase::getInstance()->setFailingWrite(0);
        EXPECT_EQ(userStateInDatabase(), before);
        EXPECT_EQ(userStateInMemory(), userStateInDatabase());
        EXPECT_NE(dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top()), nullptr) << "common string 19";
        // Removed so that the next pass cannot mistake this message for its own.
        PopupManager::getInstance()->clear();
    }
    // A refused commit of the coin flush or of the level-up itself: memory follows the database,
    // and a level-up that was not stored says so.
    for (int refused : {1, 2}) {
        SCOPED_TRACE(refused);
        CoreDatabase::getInstance()->setFailingCommit(refused);
        UiDriver::tapNode(cell->getLevelUpButton());
        stage_->frames(1);
        CoreDatabase::getInstance()->setFailingCommit(0);
        // The state is not compared with the earlier one here: the coin flush and the level-up are
        // committed separately, so one may be stored although the other was refused.
        EXPECT_EQ(userStateInMemory(), userStateInDatabase());
        // The message is due only when the level stayed at 1. If the refused commit was the other
        // one, the level-up may have gone through.
        if (stored(1).level == 1) {
            EXPECT_NE(dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top()), nullptr);
        }
        PopupManager::getInstance()->clear();
    }
}

TEST_F(CharacterScreensTest, TheLeaderExchangedForABenchCharacterHandsOverTheLeadership) {
    // Five more of the first kind: five in the party, one on the bench.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(IDataTableCharacterManager::getInstance()->insertCharacter(stored(1).m_character_id, nullptr, 1));
    const auto bench = IDataTableCharacterManager::getInstance()->getBenchCharacter();
    // The incoming character has to be the only one on the bench, so that the exchange below is
    // unambiguous.
    ASSERT_EQ(bench.size(), 1u);
    const int incoming = bench.front().i_character_id;

    SceneStrengthen* party = SceneStrengthen::createFromLayout();
    ASSERT_NE(party, nullptr);
    party->show();
    stage_->seconds(0.5);
    ASSERT_EQ(party->getCells().size(), 5u);
    PartsPartyCell* leaderCell = party->getCells().front();
    ASSERT_TRUE(leaderCell->getCharacter().is_leader);
    // The leader's own cell does not offer the leadership button, as there is nothing to hand over
    // to itself.
    EXPECT_FALSE(leaderCell->getChangeLeaderButton()->isVisible());
    ASSERT_TRUE(UiDriver::tapNode(leaderCell->getChangeButton()));
    stage_->seconds(0.5);
    auto* box = dynamic_cast<SceneCharacterBox*>(PopupManager::getInstance()->top());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->getEmptyLabel()->isVisible());
    PartsCharacterIcon* icon = box->getGrid().findIcon(incoming);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(UiDriver::tapNode(icon));
    stage_->frames(1);
    EXPECT_EQ(box->getSelected(), incoming);
    // The table reloaded: the recycled icon still answers.
    icon = box->getGrid().findIcon(incoming);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getFrameMark(), PartsCharacterIcon::kMaterialFrame);
    // A second tap must keep the character chosen, since the exchange that follows relies on the
    // selection.
    ASSERT_TRUE(UiDriver::tapNode(icon));
    ASSERT_TRUE(UiDriver::tapNode(box->getLargeTable()->getSecondButton()));
    stage_->seconds(0.5);
    // The newcomer takes over place 1 together with the leadership, and the former leader drops to
    // order 0, which means the bench.
    EXPECT_EQ(stored(incoming).character_order, 1);
    EXPECT_TRUE(stored(incoming).is_leader);
    EXPECT_EQ(stored(1).character_order, 0);
    EXPECT_EQ(party->getCells().front()->getICharacterId(), incoming) << "the party screen reloaded";
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

}  // namespace
