// The three developer screens driven frame by frame on the headless backend over real data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/PopupManager.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneDebug/DebugListPopup.h"
#include "Csb/SceneDebug/DebugTextTable.h"
#include "Csb/SceneDebug/SceneDebugCreateCharacter.h"
#include "Csb/SceneDebug/SceneDebugEffect.h"
#include "Csb/SceneDebug/SceneDebugMenu.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Character/IDataTableCharacterManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCharacterManager.h"
#include "SceneManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"
#include "support/GameDataFixture.h"

namespace {

// Each test opens a screen through the SceneManager, touches it through UiDriver and lets the
// stage run frames until the result shows. Popups are found as the top of the PopupManager's
// stack.
class DebugScreenTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        stage_ = std::make_unique<HeadlessStage>();
    }
    void TearDown() override {
        // The PopupManager is a singleton and outlives the test, so its popups are dropped while
        // the stage still exists. The rest is taken down in the reverse order of SetUp().
        PopupManager::getInstance()->clear();
        stage_.reset();
        GameDataFixture::TearDown();
    }
    template <typename Screen>
    Screen* open(SceneManager::SCENE_ID id) {
        SceneManager::getInstance()->changeScene(id);
        // The frame lets the scene change take effect before the running scene is asked for its
        // screen.
        stage_->frames(1);
        return current<Screen>();
    }
    template <typename Screen>
    static Screen* current() {
        // Takes the screen to be the first child of the running scene. Null means no scene, an
        // empty one or a screen of another type, so the tests also use this to ask which screen is
        // showing.
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Screen*>(scene->getChildren().front()) : nullptr;
    }
    static std::string resultText() {
        auto* popup = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
        // The placeholder makes a missing popup fail the text comparison with a readable message.
        return popup && popup->getTextLabel() ? popup->getTextLabel()->getString() : "<none>";
    }
    // Touches row `row` of a text table on screen.
    void tapRow(DebugTextTable* table, int row) {
        // A failed ASSERT here leaves only this helper, not the test that called it.
        engine::TableViewCell* cell = table->getTableView()->cellAtIndex(row);
        ASSERT_NE(cell, nullptr) << row;
        const engine::Size size = table->cellSizeForTable(table->getTableView());
        // Aims at the middle of the cell, converted from the cell's own coordinates to the world
        // coordinates a touch uses.
        ASSERT_TRUE(UiDriver::tapAt(cell->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2))));
        stage_->seconds(0.5);
    }
    void closeResult() {
        auto* popup = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(UiDriver::tapNode(popup->getButton()));
        stage_->seconds(0.5);
    }
    static DebugListPopup* list() { return dynamic_cast<DebugListPopup*>(PopupManager::getInstance()->top()); }

    std::unique_ptr<HeadlessStage> stage_;
};

TEST_F(DebugScreenTest, TheMenuGrantsWithItsResultPopupsAndLeadsToTheTestScenes) {
    auto* menu = open<SceneDebugMenu>(SceneManager::SCENE_DEBUG_MENU);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getTable(), nullptr);
    EXPECT_EQ(menu->getTable()->getRows().size(), 9u);

    const int coins = IDataTableUserManager::getInstance()->getCoin();
    // The row number is a position in the menu, counted from 0, so reordering the menu's rows
    // means changing the numbers here.
    tapRow(menu->getTable(), 4);
    EXPECT_EQ(resultText(), "コインを追加しました");
    EXPECT_EQ(IDataTableUserManager::getInstance()->getCoin(), coins + 1000000);
    closeResult();

    // The failing write is armed for this one tap and switched off before anything else is done.
    // The grant must then show the failure text and leave the diamonds in memory as they were.
    CoreDatabase::getInstance()->setFailingWrite(1);
    const int diamonds = IDataTableUserManager::getInstance()->getDiamond();
    tapRow(menu->getTable(), 7);
    CoreDatabase::getInstance()->setFailingWrite(0);
    EXPECT_EQ(resultText(), "失敗しました");
    EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), diamonds);
    closeResult();

    tapRow(menu->getTable(), 0);
    EXPECT_NE(current<SceneDebugEffect>(), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getBeforeSceneId(), SceneManager::SCENE_DEBUG_MENU);
}

TEST_F(DebugScreenTest, CreatingACharacterNeedsBothChoicesAndTheListReopensWhereItWasLeft) {
    auto* screen = open<SceneDebugCreateCharacter>(SceneManager::SCENE_DEBUG_CREATE_CHARACTER);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(UiDriver::tap("SceneDebugCreateCharacter/btn"));
    stage_->seconds(0.5);
    // Nothing has been chosen yet, so creating must be refused.
    EXPECT_EQ(resultText(), "失敗");
    closeResult();

    const size_t owned = IDataTableCharacterManager::getInstance()->getCharacterVector().size();
    ASSERT_TRUE(UiDriver::tap("SceneDebugCreateCharacter/select"));
    stage_->seconds(0.5);
    ASSERT_NE(list(), nullptr);
    engine::TableView* table = list()->getTable()->getTableView();
    // Scrolls 160 units away from the minimum offset, so that the position checked at the end is
    // not simply one end of the list.
    table->setContentOffset(table->minContainerOffset() + engine::Vec2(0.0f, 160.0f));
    const engine::Vec2 leftAt = table->getContentOffset();
    // Negating the container's offset turns a height in the view into one in the content: with an
    // offset of -1000, the point 400 up in the view lies at 1400. The row found there is on screen
    // and can be touched.
    const int row = static_cast<int>(table->indexFromOffset(engine::Vec2(10.0f, -leftAt.y + 400.0f)));
    ASSERT_GE(row, 0);
    tapRow(list()->getTable(), row);
    // The popup lists the characters in the order of the master list, so the row number serves as
    // the index here.
    const MData::Character& chosen = MDataTableCharacterManager::getInstance()->getCharacterList()[static_cast<size_t>(row)];
    EXPECT_EQ(screen->chosenCharacter(), chosen.id);

    ASSERT_TRUE(UiDriver::tap("SceneDebugCreateCharacter/level"));
    stage_->seconds(0.5);
    // Rows count from 0 and levels from 1, so row 4 is level 5.
    tapRow(list()->getTable(), 4);
    EXPECT_EQ(screen->chosenLevel(), 5);
    EXPECT_EQ(dynamic_cast<engine::Label*>(screen->getChildByName("_lblLevel"))->getString(), "レベル:5");

    ASSERT_TRUE(UiDriver::tap("SceneDebugCreateCharacter/btn"));
    stage_->seconds(0.5);
    EXPECT_EQ(resultText(), "成功");
    const auto& characters = IDataTableCharacterManager::getInstance()->getCharacterVector();
    ASSERT_EQ(characters.size(), owned + 1);
    // A new character is appended, so it is the last one.
    EXPECT_EQ(characters.back().m_character_id, chosen.id);
    EXPECT_EQ(characters.back().level, 5);
    closeResult();

    ASSERT_TRUE(UiDriver::tap("SceneDebugCreateCharacter/select"));
    stage_->seconds(0.5);
    ASSERT_NE(list(), nullptr);
    // The reopened list must return to the offset it had when the character was picked.
    EXPECT_EQ(list()->getTable()->getTableView()->getContentOffset().y, leftAt.y);
}

TEST_F(DebugScreenTest, TheEffectTestPlaysAKnownEffectAndNamesAnUnknownOne) {
    auto* screen = open<SceneDebugEffect>(SceneManager::SCENE_DEBUG_EFFECT);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getIdField(), nullptr);
    screen->getIdField()->setText("999999");
    // An unknown id is refused, and the message takes the place of the number in the field.
    EXPECT_FALSE(screen->playEffect());
    EXPECT_EQ(screen->getIdField()->getText(), "ないよ");

    ASSERT_TRUE(UiDriver::tap("SceneDebugEffect/select"));
    stage_->seconds(0.5);
    ASSERT_NE(list(), nullptr);
    tapRow(list()->getTable(), 0);
    // Picking a row overwrites the message with an id, so the button has something to play.
    EXPECT_NE(screen->getIdField()->getText(), "ないよ");
    ASSERT_TRUE(UiDriver::tap("SceneDebugEffect/button"));
    stage_->frames(2);

    struct Place {
        int position;
        bool ok, onScene;
        float y;
    };
    // With a height of 100, position 0 gives the middle (50), 1 the top (100) and 2 the bottom
    // (0). Position 3 belongs to the scene itself, and 4 is refused.
    const Place places[] = {{0, true, false, 50.0f}, {1, true, false, 100.0f}, {2, true, false, 0.0f},
                            {3, true, true, 0.0f},   {4, false, false, 0.0f}};
    for (const Place& p : places) {
        bool onScene = false;
        // Starts at -1 so that an expected y of 0 proves the function wrote it.
        engine::Vec2 at(-1.0f, -1.0f);
        EXPECT_EQ(SceneDebugEffect::placeFor(p.position, 100.0f, &onScene, &at), p.ok) << p.position;
        if (!p.ok) continue;
        EXPECT_EQ(onScene, p.onScene) << p.position;
        EXPECT_EQ(at.y, p.y) << p.position;
    }

    ASSERT_TRUE(UiDriver::tap("SceneDebugEffect/backBtn"));
    stage_->frames(1);
    // The screen was opened directly, not from the menu, and still goes back there.
    EXPECT_NE(current<SceneDebugMenu>(), nullptr);
}

}  // namespace
