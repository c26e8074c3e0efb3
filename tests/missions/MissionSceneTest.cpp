// The mission list screen driven frame by frame on the headless backend over real data.
#include <gtest/gtest.h>

#include <memory>

#include "Common/PopupManager.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPageDot.h"
#include "Csb/Common/PartsPageDotCluster.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsSSPlayer.h"
#include "Csb/SceneMission/PartsMissionCell.h"
#include "Csb/SceneMission/SceneMission.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Mission/IDataTableMissionManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "support/GameDataFixture.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// Rows follow the mission types of the normal list: type 1 in row 0, type 3 in row 2.
constexpr int kEnemiesRow = 0;
constexpr int kWelcomeRow = 2;

// Opens the real list over a fresh data set for each test. Tests set counters and claims through
// SQL, read the screen through the helpers below, and count the reload events the scene sends.
class MissionSceneTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        stage_ = std::make_unique<HeadlessStage>();
        // The listener captures this fixture, so TearDown has to remove it before the fixture goes
        // away.
        reloads_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            SceneMission::kEventReload, [this](engine::EventCustom*) { ++reloadCount_; });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(reloads_);
        // Popups are cleared while the stage still exists, and the game data goes last, the
        // reverse of the order in SetUp.
        PopupManager::getInstance()->clear();
        stage_.reset();
        GameDataFixture::TearDown();
    }

    // Returns null when the layout cannot be built, so callers assert on the result before using
    // it.
    SceneMission* open() {
        SceneMission* scene = SceneMission::createFromLayout();
        if (!scene) return nullptr;
        scene->show();
        stage_->seconds(0.5);  // the opening pop
        return scene;
    }
    // The mission cell is a tagged child of the table's own cell. A row without a cell, or with
    // another kind of child, gives null.
    static PartsMissionCell* cellAt(SceneMission* scene, int row) {
        engine::TableViewCell* cell = scene->getTableView()->cellAtIndex(row);
        return cell ? dynamic_cast<PartsMissionCell*>(cell->getChildByTag(SceneMission::kCellTag)) : nullptr;
    }
    // Walks down one child name per path part: "_lblTassei/_lblSlash" looks up the first name,
    // then searches for the second inside that node. A missing part ends the walk, and the result
    // is null, as it is when the last node is not a label.
    static engine::Label* label(engine::Node* cell, const char* path) {
        engine::Node* node = cell;
        std::string rest = path;
        while (node && !rest.empty()) {
            const auto slash = rest.find('/');
            node = node->getChildByName(rest.substr(0, slash));
            rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        return dynamic_cast<engine::Label*>(node);
    }
    // The marker for a missing label keeps it apart from a label whose text is empty.
    static std::string text(engine::Node* cell, const char* path) {
        engine::Label* l = label(cell, path);
        return l ? l->getString() : "<none>";
    }
    // Writes one character per dot, in order, with 1 for a lit star. "1000000" is therefore a row
    // of seven dots with the first one lit.
    static std::string stars(PartsMissionCell* cell) {
        auto* row = dynamic_cast<PartsPageDotCluster*>(cell->getChildByName("_dotIcon"));
        if (!row) return "<none>";
        std::string out;
        for (PartsPageDot* d : row->getDots())
            out += d->getSprite()->getResourceName() == "star_on.png" ? '1' : '0';
        return out;
    }
    static std::string common(int id) { return MDataTableCommonManager::getInstance()->getCommonString(id); }
    // Changes an existing counter row only; a type without a row in i_record would stay without
    // one. An open list shows the new value after a reload.
    static void setCount(int type, int count) {
        execUser("UPDATE i_record SET count = " + std::to_string(count) +
                 " WHERE m_mission_id = " + std::to_string(type));
    }
    // Marks the step as claimed without paying its diamonds, so the balance stays as it was.
    static void claim(int stepId) {
        execUser("INSERT INTO i_mission (m_mission_detail_id) VALUES (" + std::to_string(stepId) + ")");
    }
    static int diamonds() { return queryInt("SELECT diamond FROM i_user", CoreDatabase::IDATA); }
    // Looks at direct children only, since the scene is expected to hold the effect player itself.
    static int effectsIn(engine::Node* scene) {
        int n = 0;
        for (engine::Node* child : scene->getChildren()) n += dynamic_cast<PartsSSPlayer*>(child) ? 1 : 0;
        return n;
    }

    std::unique_ptr<HeadlessStage> stage_;
    engine::EventListenerCustom* reloads_ = nullptr;
    int reloadCount_ = 0;
};

TEST_F(MissionSceneTest, ARowShowsTheNextStepItsCounterAndTheClaimedSteps) {
    // Step 1 is the first step of type 1 and step 13 the only one of type 3, so one row moves on
    // to its next step and the other is finished.
    claim(1);
    claim(13);
    setCount(1, 49);
    SceneMission* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getLargeTable()->getTitleLabel()->getString(), common(SceneMission::kTitleStringId));

    PartsMissionCell* enemies = cellAt(scene, kEnemiesRow);
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(text(enemies, "_lblMission"), "Defeat enemies");
    EXPECT_EQ(text(enemies, "_lblTassei"), "49");
    EXPECT_EQ(text(enemies, "_lblTassei/_lblSlash/_lblMax"), "50");
    // The slash is a child of the counter label, so its position is measured from that label and
    // must equal the label's width. A longer number then pushes the slash and the target along.
    EXPECT_EQ(label(enemies, "_lblTassei/_lblSlash")->getPositionX(),
              label(enemies, "_lblTassei")->getContentSize().width)
        << "the slash follows the current value";
    EXPECT_EQ(text(enemies, "_btnReward/_lblReward"), "20");
    EXPECT_EQ(text(enemies, "_btnReward/_lblBtnText"), common(PartsMissionCell::kInProgressStringId));
    EXPECT_FALSE(enemies->getRewardButton()->isEnabled());
    // The locked button is dimmed as well as disabled; the claimable state further down goes back
    // to full white.
    EXPECT_EQ(enemies->getRewardButton()->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_FALSE(label(enemies, "_btnReward/_lblComplete")->isVisible());
    EXPECT_EQ(stars(enemies), "1000000");

    PartsMissionCell* welcome = cellAt(scene, kWelcomeRow);
    ASSERT_NE(welcome, nullptr);
    // Type 3 has a target of 0, so its step is reached at any count. The button must still be off,
    // because being claimable needs an unclaimed step as well as a reached target.
    EXPECT_EQ(text(welcome, "_lblTassei/_lblSlash/_lblMax"), "0") << "the last step's target";
    EXPECT_TRUE(label(welcome, "_btnReward/_lblComplete")->isVisible());
    EXPECT_EQ(text(welcome, "_btnReward/_lblComplete"), common(PartsMissionCell::kCompleteStringId));
    EXPECT_FALSE(label(welcome, "_btnReward/_lblBtnText")->isVisible());
    EXPECT_FALSE(label(welcome, "_btnReward/_lblReward")->isVisible());
    EXPECT_FALSE(welcome->getRewardButton()->getChildByName("icon_gem_2")->isVisible());
    EXPECT_FALSE(welcome->getRewardButton()->isEnabled()) << "reached but nothing left to claim";
    EXPECT_EQ(stars(welcome), "1");

    setCount(1, 50);
    // Writing the counter does not redraw the list. The cell is looked up again afterwards, so the
    // checks read whatever cell now stands in the row.
    scene->reloadTable();
    enemies = cellAt(scene, kEnemiesRow);
    EXPECT_EQ(text(enemies, "_lblTassei"), "50");
    EXPECT_EQ(text(enemies, "_btnReward/_lblBtnText"), common(PartsMissionCell::kClaimStringId));
    EXPECT_TRUE(enemies->getRewardButton()->isEnabled());
    EXPECT_EQ(enemies->getRewardButton()->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(MissionSceneTest, TheRewardButtonClaimsReloadsAndPlaysTheEffect) {
    claim(13);
    // 10 is exactly the target of step 1, which pays 10 diamonds.
    setCount(1, 10);
    SceneMission* scene = open();
    ASSERT_NE(scene, nullptr);
    engine::TableView* table = scene->getTableView();
    // Moves the list 40 units off its minimum offset, so a reload that sent it back to that end
    // would be noticed.
    const engine::Vec2 scrolled(0.0f, table->minContainerOffset().y + 40.0f);
    table->setContentOffset(scrolled);
    const int before = diamonds();

    ASSERT_TRUE(UiDriver::tapNode(cellAt(scene, kEnemiesRow)->getRewardButton()));
    EXPECT_EQ(diamonds(), before + 10);
    // The balance is checked in the database and in the manager's memory, as a claim has to change
    // both.
    EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), before + 10);
    EXPECT_TRUE(IDataTableMissionManager::getInstance()->existMission(1));
    EXPECT_EQ(reloadCount_, 1);
    EXPECT_EQ(table->getContentOffset().y, scrolled.y) << "the scroll position is kept";
    PartsMissionCell* enemies = cellAt(scene, kEnemiesRow);
    // The row now shows step 2, and the count of 10 is below its target of 50, so the button is
    // locked again and one star is lit.
    EXPECT_EQ(text(enemies, "_lblTassei/_lblSlash/_lblMax"), "50");
    EXPECT_FALSE(enemies->getRewardButton()->isEnabled());
    EXPECT_EQ(stars(enemies), "1000000");

    EXPECT_EQ(effectsIn(scene), 1);
    // Stops as soon as the effect is gone. The limit of 300 frames turns an effect that never
    // leaves into a failed check instead of an endless loop.
    for (int frame = 0; frame < 300 && effectsIn(scene) > 0; ++frame) stage_->frames(1);
    EXPECT_EQ(effectsIn(scene), 0) << "the effect plays once and leaves";
    EXPECT_EQ(errorCount(""), 0);
}

TEST_F(MissionSceneTest, AFailedClaimKeepsEverythingAndShowsTheMessage) {
    claim(13);
    setCount(1, 10);
    SceneMission* scene = open();
    ASSERT_NE(scene, nullptr);
    // A claim makes two writes, so each of them fails once. When the second fails, the first has
    // already been made and has to be undone.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        const std::string state = userStateInDatabase();
        CoreDatabase::getInstance()->setFailingWrite(failing);
        ASSERT_TRUE(UiDriver::tapNode(cellAt(scene, kEnemiesRow)->getRewardButton()));
        // The failure is switched off right after the tap, so the checks and the next round work
        // on a normal database.
        CoreDatabase::getInstance()->setFailingWrite(0);
        EXPECT_EQ(userStateInDatabase(), state);
        // Memory is compared with the text taken from the database, so the two must match each
        // other as well as stay unchanged.
        EXPECT_EQ(userStateInMemory(), state);
        // A target of 10 means that step 1 is still the open one.
        EXPECT_EQ(text(cellAt(scene, kEnemiesRow), "_lblTassei/_lblSlash/_lblMax"), "10");

        auto* message = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
        ASSERT_NE(message, nullptr) << "the message popup is on top";
        EXPECT_EQ(message->getTextLabel()->getString(), common(SceneMission::kClaimFailedStringId));
        // The message needs its opening time before the tap and its closing time after it. The
        // list must be on top again before the next round taps its button.
        stage_->seconds(0.5);
        ASSERT_TRUE(UiDriver::tapNode(message->getButton()));
        stage_->seconds(0.5);
        EXPECT_EQ(PopupManager::getInstance()->top(), scene);
    }
    EXPECT_EQ(reloadCount_, 2) << "the reload is sent after a failure too";
}

TEST_F(MissionSceneTest, LongTextsAreFittedIntoTheRow) {
    // Both texts are changed before the list is opened, so the first layout already has to fit
    // them.
    execMaster("UPDATE m_mission SET name = 'Defeat a truly enormous number of enemies' WHERE id = 1");
    execMaster("UPDATE m_common_string SET text = 'Still a long way to go' WHERE id = 73");
    SceneMission* scene = open();
    ASSERT_NE(scene, nullptr);
    PartsMissionCell* enemies = cellAt(scene, kEnemiesRow);
    ASSERT_NE(enemies, nullptr);
    engine::Label* name = label(enemies, "_lblMission");
    engine::Button* button = enemies->getRewardButton();
    // Content sizes do not include the scale, so the drawn width is size times scale. The name is
    // measured from its left edge and the button from its centre, hence the half width. The fitted
    // name must end where the button begins.
    const float nameRight = name->getPositionX() + name->getContentSize().width * name->getScale();
    const float buttonLeft = button->getPositionX() - button->getContentSize().width * 0.5f;
    EXPECT_LT(name->getScale(), 1.0f);
    EXPECT_NEAR(nameRight, buttonLeft, 0.01f);

    engine::Label* buttonText = label(enemies, "_btnReward/_lblBtnText");
    // The long text is shrunk to exactly its allowed share of the button's width.
    EXPECT_NEAR(buttonText->getContentSize().width * buttonText->getScale(),
                button->getContentSize().width * PartsMissionCell::kButtonTextShare, 0.01f);

    // A count of 10 reaches step 1, so the button changes to its short claim text. The scale must
    // be worked out afresh, or the shrink from the long text would remain.
    setCount(1, 10);
    scene->reloadTable();
    buttonText = label(cellAt(scene, kEnemiesRow), "_btnReward/_lblBtnText");
    EXPECT_FLOAT_EQ(buttonText->getScale(), 0.8f) << "a short text goes back to the layout's scale";
}

TEST_F(MissionSceneTest, TheCloseButtonClosesTheList) {
    SceneMission* scene = open();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(PopupManager::getInstance()->top(), scene);
    ASSERT_TRUE(UiDriver::tapNode(scene->getLargeTable()->getCloseButton()));
    // Closing takes time as well; only after it are the popup stack and the stage's scene both
    // empty.
    stage_->seconds(0.5);
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    EXPECT_EQ(stage_->scene()->getChildrenCount(), 0u);
}

}  // namespace
