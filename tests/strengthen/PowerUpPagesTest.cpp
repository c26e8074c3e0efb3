// Power Up's sell and synthesis pages driven frame by frame through touches over real data.
#include <gtest/gtest.h>

#include <memory>

#include "Common/CommonText.h"
#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Csb/SceneStrengthen/PartsCharacterCell.h"
#include "Csb/SceneStrengthen/PartsCharacterDetailCell.h"
#include "Csb/SceneStrengthen/PartsCharacterIcon.h"
#include "Csb/SceneStrengthen/PartsPowerUp.h"
#include "Csb/SceneStrengthen/PartsPowerUpLargeTable.h"
#include "Csb/SceneStrengthen/PartsSell.h"
#include "Csb/SceneStrengthen/PartsSynthesis.h"
#include "Csb/SceneStrengthen/PartsSysthesisResult.h"
#include "Csb/SceneStrengthen/PartsTrashSkillSelect.h"
#include "Csb/SceneStrengthen/ScenePowerUp.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Work/WorkCommon.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// Master kinds of the shipped data: 1 neutral (rarity 2), 3 and 9 fire (rarity 1), 4 water.
constexpr int kNeutral = 1;
// The kind of both 2 and 3. Fusing that pair raises the limit, because base and material are the
// same kind.
constexpr int kFire = 3;
// Shares the element of kFire but not its kind, so it may be the material for a kFire base but
// carries no limit mark.
constexpr int kOtherFire = 9;
// Differs in element from both fire kinds, so its icon is disabled once a fire base is chosen.
constexpr int kWater = 4;

// Tests open the Power Up screen on one of its pages, tap icons by character id and answer the
// popups that follow. They then compare the page, the coins and the characters with what SetUp
// wrote. Comparing the user state in memory with the one in the database shows whether a change,
// or its refusal, reached both alike.
class PowerUpPagesTest : public GameDataFixture {
protected:
    // The rows get ids 1 to 5 in the order they are inserted, and the tests refer to them by those
    // ids. Levels matter as well: sale prices are worked out from 12, 3 and 2 for characters 4, 3
    // and 5.
    void SetUp() override {
        GameDataFixture::SetUp();
        stage_ = std::make_unique<HeadlessStage>();
        execUser("UPDATE i_user SET coin = 1000");
        // 1 leads the party with 2; 3 (2's kind), 4 (fire) and 5 (water) wait on the bench.
        execUser(
            "INSERT INTO i_character (m_character_id, level, character_order, is_leader) VALUES "
            "(" +
            std::to_string(kNeutral) + ", 5, 1, 1), (" + std::to_string(kFire) + ", 7, 2, 0), (" +
            std::to_string(kFire) + ", 3, 0, 0), (" + std::to_string(kOtherFire) + ", 12, 0, 0), (" +
            std::to_string(kWater) + ", 2, 0, 0)");
    }
    // Undoes SetUp in reverse. Both faults come off first because a failed ASSERT may have left
    // one on, then the popups are cleared while the stage still exists, and the stage goes before
    // the data beneath it.
    void TearDown() override {
        CoreDatabase::getInstance()->setFailingWrite(0);
        CoreDatabase::getInstance()->setFailingCommit(0);
        PopupManager::getInstance()->clear();
        stage_.reset();
        GameDataFixture::TearDown();
    }
    ScenePowerUp* open() {
        ScenePowerUp* screen = ScenePowerUp::createFromLayout();
        if (!screen) return nullptr;
        screen->show();
        stage_->seconds(0.5);
        return screen;
    }
    // The screen, on the page behind the level-up page's tab (its centre or right one).
    ScenePowerUp* openOn(engine::Button* (PartsPowerUpLargeTable::*tab)() const) {
        // The screen opens on the level-up page, so the tab is looked up in that page's table.
        // Going from there to synthesis brings up the explanations unless they are marked as seen,
        // so tests of that page call skipExplanations first.
        ScenePowerUp* screen = open();
        if (!screen || !UiDriver::tapNode((screen->getLevelUpPage()->getLargeTable()->*tab)()))
            return nullptr;
        stage_->frames(1);
        return screen;
    }
    // Chooses base and material and answers the question before the synthesis with yes.
    void fuse(PartsSynthesis* page, int base, int material) {
        // The order decides the roles: the first icon tapped becomes the base, the second the
        // material. A failed ASSERT in here ends this helper but not the test that called it.
        ASSERT_TRUE(tapIcon(page->getGrid(), base));
        ASSERT_TRUE(tapIcon(page->getGrid(), material));
        ASSERT_TRUE(UiDriver::tapNode(page->getLargeTable()->getSecondButton()));
        stage_->seconds(0.5);
        PartsPopup* question = topPopup();
        ASSERT_NE(question, nullptr);
        // Checks the popup by name, so that a refusal or another message is not answered by
        // mistake as if it were the question.
        EXPECT_EQ(question->getName(), PartsSynthesis::kQuestionName);
        answer();
    }
    // Sets the two flags that the screen itself stores after its hints. Call it before the
    // synthesis tab is tapped, or the hints will cover the icons.
    static void skipExplanations() {
        auto* settings = engine::UserDefault::getInstance();
        settings->setIntegerForKey(SettingsKeys::kSynthesisHint1Seen, 1);
        settings->setIntegerForKey(SettingsKeys::kSynthesisHint2Seen, 1);
    }
    // Taps a character's icon in a grid, as a player does.
    bool tapIcon(CharacterIconGrid& grid, int iid) {
        // The result says that the icon was found and took the touch, not that it was chosen: a
        // party member's disabled icon on the sell page also gives true. Tests check the selection
        // separately.
        PartsCharacterIcon* icon = grid.findIcon(iid);
        const bool tapped = icon && UiDriver::tapNode(icon);
        stage_->frames(1);
        return tapped;
    }
    static PartsCharacterIcon* icon(CharacterIconGrid& grid, int iid) { return grid.findIcon(iid); }
    static PartsPopup* topPopup() { return dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top()); }
    static std::string text(const PartsPopup* popup) {
        return popup && popup->getTextLabel() ? popup->getTextLabel()->getString() : "<none>";
    }
    // Answers the popup on top with its main button and lets it close.
    void answer() {
        // The popup is looked up at the time of the call, so when one message follows another,
        // calling answer() again deals with the next one.
        PartsPopup* popup = topPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(UiDriver::tapNode(popup->getButton()));
        stage_->seconds(0.5);
    }
    static std::string labelOf(engine::Node* page, const char* name) {
        auto* label = dynamic_cast<engine::Label*>(page->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    static bool exists(int iid) { return IDataTableCharacterManager::getInstance()->existCharacter(iid); }
    // A missing icon or mark counts as not shown, as does a mark that is there but hidden.
    static bool limitMarkShown(PartsCharacterIcon* icon) {
        engine::Node* mark = icon ? icon->getChildByName("_lblLimitUp") : nullptr;
        return mark && mark->isVisible();
    }
    std::unique_ptr<HeadlessStage> stage_;
};

TEST_F(PowerUpPagesTest, TheTabsSwitchPagesAndTheLevelUpTabExplainsSynthesisOnce) {
    ScenePowerUp* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getLevelUpPage()->isVisible());
    EXPECT_FALSE(screen->getSellPage()->isVisible());
    EXPECT_FALSE(screen->getSynthesisPage()->isVisible());

    ASSERT_TRUE(UiDriver::tapNode(screen->getLevelUpPage()->getLargeTable()->getCenterTab()));
    stage_->frames(1);
    EXPECT_TRUE(screen->getSellPage()->isVisible());
    EXPECT_FALSE(screen->getLevelUpPage()->isVisible());
    // Reached from the sell page, synthesis explains nothing.
    ASSERT_TRUE(UiDriver::tapNode(screen->getSellPage()->getLargeTable()->getRightTab()));
    stage_->frames(1);
    EXPECT_TRUE(screen->getSynthesisPage()->isVisible());
    // With the screen itself on top, no popup has opened over it.
    EXPECT_EQ(PopupManager::getInstance()->top(), screen);

    // Goes back to the level-up page, since the hints belong to the way from there to synthesis.
    ASSERT_TRUE(UiDriver::tapNode(screen->getSynthesisPage()->getLargeTable()->getLeftTab()));
    stage_->frames(1);
    ASSERT_TRUE(UiDriver::tapNode(screen->getLevelUpPage()->getLargeTable()->getRightTab()));
    stage_->seconds(0.5);
    EXPECT_EQ(text(topPopup()), CommonText::get(ScenePowerUp::kSynthesisHintStringId));
    answer();
    // The second hint comes up after the first is answered, so the two are checked one at a time.
    EXPECT_EQ(text(topPopup()), CommonText::get(ScenePowerUp::kLimitUpHintStringId));
    answer();
    EXPECT_EQ(PopupManager::getInstance()->top(), screen);
    auto* settings = engine::UserDefault::getInstance();
    // Both flags are stored as 1, and that is what keeps the next visit quiet.
    EXPECT_EQ(settings->getIntegerForKey(SettingsKeys::kSynthesisHint1Seen, 0), 1);
    EXPECT_EQ(settings->getIntegerForKey(SettingsKeys::kSynthesisHint2Seen, 0), 1);

    ASSERT_TRUE(UiDriver::tapNode(screen->getSynthesisPage()->getLargeTable()->getLeftTab()));
    stage_->frames(1);
    ASSERT_TRUE(UiDriver::tapNode(screen->getLevelUpPage()->getLargeTable()->getRightTab()));
    stage_->seconds(0.5);
    EXPECT_EQ(PopupManager::getInstance()->top(), screen) << "explained once";

    // One event reloads all three pages.
    execUser("INSERT INTO i_character (m_character_id) VALUES (" + std::to_string(kWater) + ")");
    // The row above was written straight to the database, past the screen, so the pages learn of
    // it through this event.
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventReloadPowerUpTable);
    // Read after the event, so that each page's list is compared with the characters the manager
    // holds now.
    const size_t owned = IDataTableCharacterManager::getInstance()->getCharacterVector().size();
    EXPECT_EQ(screen->getLevelUpPage()->getGrid().getList().size(), owned);
    EXPECT_EQ(screen->getSellPage()->getGrid().getList().size(), owned);
    EXPECT_EQ(screen->getSynthesisPage()->getGrid().getList().size(), owned);
}

TEST_F(PowerUpPagesTest, PickedBenchCharactersAreSoldTogetherForTheirTotal) {
    ScenePowerUp* screen = openOn(&PartsPowerUpLargeTable::getCenterTab);
    ASSERT_NE(screen, nullptr);
    PartsSell* page = screen->getSellPage();

    // Selling nothing only says so.
    const std::string before = userStateInDatabase();
    ASSERT_TRUE(UiDriver::tapNode(page->getLargeTable()->getSecondButton()));
    stage_->seconds(0.5);
    EXPECT_EQ(text(topPopup()), CommonText::get(PartsSell::kNothingChosenStringId));
    answer();
    EXPECT_EQ(userStateInDatabase(), before);

    // Party members cannot be picked.
    EXPECT_FALSE(icon(page->getGrid(), 1)->isEnabled());
    EXPECT_TRUE(icon(page->getGrid(), 4)->isEnabled());
    EXPECT_TRUE(tapIcon(page->getGrid(), 1));
    // The touch reached the party member's icon but picked nothing.
    EXPECT_EQ(page->getSelection().count(), 0);

    // Rarity 1 at level 12 and at level 2; the second is taken out again.
    ASSERT_TRUE(tapIcon(page->getGrid(), 4));
    ASSERT_TRUE(tapIcon(page->getGrid(), 5));
    // Rarity 1 sells for 500 a level: 6000 for level 12 and 1000 for level 2, which is 7000
    // together.
    EXPECT_EQ(page->getSelection().total(), 500 * 12 + 500 * 2);
    EXPECT_EQ(icon(page->getGrid(), 4)->getFrameMark(), PartsCharacterIcon::kBaseFrame);
    // A second tap on a picked icon takes it out again, which leaves 7000 - 1000 = 6000.
    ASSERT_TRUE(tapIcon(page->getGrid(), 5));
    EXPECT_EQ(page->getSelection().total(), 6000);
    // Level 3 adds 1500, so the total is 7500 for characters 3 and 4, and 5 stays unsold.
    ASSERT_TRUE(tapIcon(page->getGrid(), 3));
    EXPECT_EQ(labelOf(page, "_lblSelectCount"), "2 selected");
    EXPECT_EQ(labelOf(page, "_lblSellPriceCount"), "7500 coins");

    ASSERT_TRUE(UiDriver::tapNode(page->getLargeTable()->getSecondButton()));
    stage_->seconds(0.5);
    EXPECT_EQ(text(topPopup()), "Sell 2 characters for 7500 coins?");
    // Confirms the sale. The half second that passes in answer() is also enough for the message
    // about the sale to come up.
    answer();
    EXPECT_FALSE(exists(3));
    EXPECT_FALSE(exists(4));
    EXPECT_TRUE(exists(5));
    EXPECT_EQ(IDataTableUserManager::getInstance()->getCoin(), 1000 + 7500);
    EXPECT_EQ(text(topPopup()), CommonText::get(PartsSell::kSoldStringId));
    EXPECT_EQ(page->getSelection().count(), 0);
    EXPECT_EQ(labelOf(page, "_lblSelectCount"), "0 selected");
    // Five owned less two sold. The level-up page is hidden at this point, so the sale has to
    // refresh more than the page it was made on.
    EXPECT_EQ(screen->getLevelUpPage()->getGrid().getList().size(), 3u) << "every page reloaded";
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(PowerUpPagesTest, ARefusedSaleChangesNeitherCoinsNorBoxAndKeepsThePicks) {
    ScenePowerUp* screen = openOn(&PartsPowerUpLargeTable::getCenterTab);
    ASSERT_NE(screen, nullptr);
    PartsSell* page = screen->getSellPage();
    ASSERT_TRUE(tapIcon(page->getGrid(), 4));
    ASSERT_TRUE(tapIcon(page->getGrid(), 5));
    const std::string before = userStateInDatabase();
    // Each write of the sale in turn, then the commit.
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        CoreDatabase::getInstance()->setFailingWrite(failing);
        // Calls the sale directly, without the button and its question, so that the numbered
        // writes are counted from the start of the sale.
        page->sell();
        CoreDatabase::getInstance()->setFailingWrite(0);
        stage_->seconds(0.5);
        EXPECT_EQ(userStateInDatabase(), before);
        EXPECT_EQ(userStateInMemory(), before);
        EXPECT_EQ(text(topPopup()), CommonText::get(CharacterScreenKit::kSaveFailedStringId));
        // The picks outlive the refusal, and the next pass relies on that: it sells the same two
        // without tapping them again.
        EXPECT_EQ(page->getSelection().count(), 2);
        answer();
    }
    // Here the writes themselves succeed and the commit is refused, so changes already made inside
    // the transaction have to be dropped from memory as well as from the database.
    CoreDatabase::getInstance()->setFailingCommit(1);
    page->sell();
    CoreDatabase::getInstance()->setFailingCommit(0);
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
    EXPECT_TRUE(exists(4) && exists(5)) << "the refused commit sold nothing";
    EXPECT_EQ(page->getSelection().count(), 2);
}

TEST_F(PowerUpPagesTest, OnlyABenchCharacterOfTheBasesElementCanBeTheMaterial) {
    skipExplanations();
    ScenePowerUp* screen = openOn(&PartsPowerUpLargeTable::getRightTab);
    ASSERT_NE(screen, nullptr);
    PartsSynthesis* page = screen->getSynthesisPage();
    CharacterIconGrid& grid = page->getGrid();
    // Nothing is chosen yet. Synthesis needs both a base and a material, and the checks below add
    // them one at a time.
    EXPECT_FALSE(page->isSynthesisEnabled());

    ASSERT_TRUE(tapIcon(grid, 2));
    EXPECT_EQ(page->getBaseId(), 2);
    EXPECT_EQ(page->getBaseCell()->getICharacterId(), 2);
    EXPECT_FALSE(page->isSynthesisEnabled()) << "a base alone";
    // Once a base is set, the icons show who may be its material. Character 1 fails by being in
    // the party, 5 by its element, while 3 and 4 are on the bench and share the base's fire.
    EXPECT_FALSE(icon(grid, 1)->isEnabled()) << "the leader, a party member";
    EXPECT_TRUE(icon(grid, 3)->isEnabled());
    EXPECT_TRUE(icon(grid, 4)->isEnabled());
    EXPECT_FALSE(icon(grid, 5)->isEnabled()) << "water";
    EXPECT_TRUE(limitMarkShown(icon(grid, 3))) << "the base's kind";
    EXPECT_FALSE(limitMarkShown(icon(grid, 4)));
    EXPECT_EQ(icon(grid, 2)->getFrameMark(), PartsCharacterIcon::kBaseFrame);

    // Touches on disabled icons choose nothing.
    tapIcon(grid, 1);
    tapIcon(grid, 5);
    // An id of 0 stands for no choice, for the base as for the material.
    EXPECT_EQ(page->getMaterialId(), 0);

    ASSERT_TRUE(tapIcon(grid, 4));
    EXPECT_EQ(page->getMaterialId(), 4);
    EXPECT_TRUE(page->isSynthesisEnabled());
    EXPECT_EQ(icon(grid, 4)->getFrameMark(), PartsCharacterIcon::kMaterialFrame);
    // Character 3 would suit as well, but there is room for one material. The chosen one stays
    // tappable, so that the next tap can take it out.
    EXPECT_FALSE(icon(grid, 3)->isEnabled()) << "both chosen";
    ASSERT_TRUE(tapIcon(grid, 4));
    EXPECT_EQ(page->getMaterialId(), 0);
    EXPECT_EQ(page->getMaterialCell()->getICharacterId(), 0);

    // Chooses a material again, so that the tap on the base has both choices to drop.
    ASSERT_TRUE(tapIcon(grid, 3));
    ASSERT_TRUE(tapIcon(grid, 2));
    EXPECT_EQ(page->getBaseId(), 0) << "tapping the base drops both";
    EXPECT_EQ(page->getMaterialId(), 0);
    // Without a base the material rules no longer apply, and a party member may be chosen as the
    // base again.
    EXPECT_TRUE(icon(grid, 1)->isEnabled());
    EXPECT_FALSE(page->isSynthesisEnabled());
}

TEST_F(PowerUpPagesTest, ASynthesisAnimatesATapSkipsToTheResultAndTheLimitRises) {
    skipExplanations();
    // Base and material share skill 5 at level 3 each; the material brings skill 6 at level 4.
    execUser(
        "INSERT INTO i_character_skill (i_character_id, m_skill_id, level) VALUES (2, 5, 3), (3, 5, 3), (3, "
        "6, 4)");
    ScenePowerUp* screen = openOn(&PartsPowerUpLargeTable::getRightTab);
    ASSERT_NE(screen, nullptr);
    PartsSynthesis* page = screen->getSynthesisPage();
    fuse(page, 2, 3);

    // The material is gone while the animation is still to be seen: the fusion is carried out
    // first, so skipping the animation loses nothing.
    EXPECT_FALSE(exists(3));
    // The animation and the layer that catches the skipping tap hang on the running scene, not on
    // the page, so they are looked up there.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(scene->getChildByName(PartsSynthesis::kAnimeName), nullptr);
    ASSERT_NE(scene->getChildByTag(PartsSynthesis::kSkipLayerTag), nullptr);
    // The point lies on no particular button, because the layer takes a tap anywhere. One frame
    // later both nodes have to be gone and the result open.
    EXPECT_TRUE(UiDriver::tapAt(engine::Vec2(100.0f, 100.0f)));
    stage_->frames(1);
    EXPECT_EQ(scene->getChildByName(PartsSynthesis::kAnimeName), nullptr);
    EXPECT_EQ(scene->getChildByTag(PartsSynthesis::kSkipLayerTag), nullptr);
    auto* result = dynamic_cast<PartsSysthesisResult*>(PopupManager::getInstance()->top());
    ASSERT_NE(result, nullptr);
    stage_->seconds(0.5);
    EXPECT_EQ(result->getCharacterCell()->getICharacterId(), 2);
    auto* title = result->getLargeTable()->getTitleLabel();
    EXPECT_EQ(title ? title->getString() : "", CommonText::get(PartsSysthesisResult::kTitleStringId));

    const auto* base = IDataTableCharacterManager::getInstance()->getCharacterByIId(2);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->limit_up, 1);
    std::vector<IDataTableCharacter::Skill> skills;
    IDataTableCharacterManager::getInstance()->selectCharacterSkill(2, skills);
    ASSERT_EQ(skills.size(), 2u);
    // The shared skill goes to 11 where the plain sum would be 6, so the bonus is worth 5 levels
    // here.
    EXPECT_EQ(skills[0].level, 11) << "3 + 3 earns the bonus";
    // Skill 6 was new to the base, so the level 4 it had on the material is not carried over.
    EXPECT_EQ(skills[1].level, 1) << "taken over at level 1";
    EXPECT_EQ(page->getMaterialId(), 0);
    EXPECT_EQ(page->getBaseId(), 2) << "the base stays chosen";
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());

    // Left alone, the animation ends by itself in the same result; the limit stops at 3.
    PopupManager::getInstance()->clear();
    // Puts the base at the highest limit, so that fusing another of its kind has nothing left to
    // raise.
    execUser("UPDATE i_character SET limit_up = 3 WHERE i_character_id = 2");
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventReloadPowerUpTable);
    execUser("INSERT INTO i_character (m_character_id) VALUES (" + std::to_string(kFire) + ")");
    CharacterScreenKit::dispatch(CharacterScreenKit::kEventReloadPowerUpTable);
    // Takes the new character's id from the end of the manager's list, which relies on the newest
    // one being last there.
    const int copy = IDataTableCharacterManager::getInstance()->getCharacterVector().back().i_character_id;
    ScenePowerUp* again = openOn(&PartsPowerUpLargeTable::getRightTab);
    ASSERT_NE(again, nullptr);
    fuse(again->getSynthesisPage(), 2, copy);
    // Three seconds without a touch, long enough for the animation to run out and open the result
    // by itself.
    stage_->seconds(3.0);
    EXPECT_EQ(scene->getChildByName(PartsSynthesis::kAnimeName), nullptr);
    EXPECT_EQ(scene->getChildByTag(PartsSynthesis::kSkipLayerTag), nullptr);
    EXPECT_NE(dynamic_cast<PartsSysthesisResult*>(PopupManager::getInstance()->top()), nullptr);
    // The material is used up even though the limit stays at 3.
    EXPECT_FALSE(exists(copy));
    EXPECT_EQ(IDataTableCharacterManager::getInstance()->getCharacterByIId(2)->limit_up, 3);
}

TEST_F(PowerUpPagesTest, MergedSkillsPastTheSlotsOpenTheDiscardListFirst) {
    skipExplanations();
    // Four skills on the base and two new ones on the material: six for five slots.
    execUser(
        "INSERT INTO i_character_skill (i_character_id, m_skill_id, level) VALUES "
        "(2, 1, 1), (2, 5, 1), (2, 6, 1), (2, 7, 1), (4, 8, 1), (4, 9, 1)");
    ScenePowerUp* screen = openOn(&PartsPowerUpLargeTable::getRightTab);
    ASSERT_NE(screen, nullptr);
    PartsSynthesis* page = screen->getSynthesisPage();
    // The material is 4, another fire kind, so the pair is allowed. fuse() answers the first
    // question, and the message about too many skills comes up after it.
    fuse(page, 2, 4);
    EXPECT_TRUE(exists(4)) << "nothing fused before the choice";
    EXPECT_EQ(text(topPopup()), CommonText::get(PartsSynthesis::kTooManySkillsStringId));
    answer();
    auto* discard = dynamic_cast<PartsTrashSkillSelect*>(PopupManager::getInstance()->top());
    ASSERT_NE(discard, nullptr);
    // The base's four skills and the material's two, none of them shared, so nothing merges and
    // one has to go.
    ASSERT_EQ(discard->getWorkingList().size(), 6u);
    engine::Button* decide = discard->getLargeTable()->getThirdButton();
    ASSERT_NE(decide, nullptr);
    EXPECT_FALSE(decide->isEnabled());
    // Toggles the row directly instead of through a touch. One discard is enough, as 6 - 1 fills
    // the five slots exactly, and the button comes on.
    discard->toggle(0);
    EXPECT_TRUE(decide->isEnabled());
    ASSERT_TRUE(UiDriver::tapNode(decide));
    stage_->seconds(0.5);
    // The material goes once the discard is decided, not when the question was answered.
    EXPECT_FALSE(exists(4));
    std::vector<IDataTableCharacter::Skill> skills;
    IDataTableCharacterManager::getInstance()->selectCharacterSkill(2, skills);
    EXPECT_EQ(skills.size(), 5u);
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(PowerUpPagesTest, ARefusedSynthesisShowsTheMessageAndKeepsTheChoice) {
    skipExplanations();
    ScenePowerUp* screen = openOn(&PartsPowerUpLargeTable::getRightTab);
    ASSERT_NE(screen, nullptr);
    PartsSynthesis* page = screen->getSynthesisPage();
    ASSERT_TRUE(tapIcon(page->getGrid(), 2));
    ASSERT_TRUE(tapIcon(page->getGrid(), 3));
    const std::string before = userStateInDatabase();
    // The first pass refuses a write, the second the commit. Both have to look the same to the
    // player: the message, and nothing changed.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        if (commit)
            CoreDatabase::getInstance()->setFailingCommit(1);
        else
            CoreDatabase::getInstance()->setFailingWrite(1);
        ASSERT_TRUE(UiDriver::tapNode(page->getLargeTable()->getSecondButton()));
        stage_->seconds(0.5);
        // The fault was set before the question opened and stays on until this answer, because the
        // synthesis writes after the yes.
        answer();
        CoreDatabase::getInstance()->setFailingWrite(0);
        CoreDatabase::getInstance()->setFailingCommit(0);
        EXPECT_EQ(userStateInDatabase(), before);
        EXPECT_EQ(userStateInMemory(), before);
        EXPECT_EQ(text(topPopup()), CommonText::get(CharacterScreenKit::kSaveFailedStringId));
        // Both choices are kept, and the second pass depends on it: it taps the synthesis button
        // again without choosing the icons anew.
        EXPECT_EQ(page->getBaseId(), 2);
        EXPECT_EQ(page->getMaterialId(), 3);
        // Closes the message, so that the next pass can reach the button beneath it.
        answer();
    }
}

}  // namespace
