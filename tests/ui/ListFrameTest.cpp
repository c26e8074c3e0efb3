// The large popup frame, the clipped button and the page-dot row, built from their layouts.
#include <gtest/gtest.h>

#include <string>

#include "Csb/Common/PartsButton.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/Common/PartsPageDot.h"
#include "Csb/Common/PartsPageDotCluster.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Work/WorkCommon.h"
#include "engine/base/Scene.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "support/HeadlessStage.h"
#include "support/TempDataDir.h"
#include "support/UiDriver.h"

using engine::Vec2;

namespace {

// The x positions in the order the row keeps its dots, which lets one comparison check count,
// order and spacing together.
std::vector<float> dotXs(PartsPageDotCluster* row) {
    std::vector<float> xs;
    for (PartsPageDot* d : row->getDots()) xs.push_back(d->getPositionX());
    return xs;
}

// One character for each dot, '1' where its sprite shows the row's onFile. Any other picture
// counts as '0', including the one a new dot has from its layout.
std::string lit(PartsPageDotCluster* row) {
    std::string out;
    for (PartsPageDot* d : row->getDots())
        out += d->getSprite()->getResourceName() == row->onFile ? '1' : '0';
    return out;
}

}  // namespace

// A new row is centred on its origin: the first dot stands at minus half the total span, so four
// dots 20 apart start at -(3 * 20) / 2 = -30.
TEST(PartsPageDotCluster, PlacesAddsAndRemovesDots) {
    HeadlessStage stage;
    PartsPageDotCluster* row = PartsPageDotCluster::create();
    row->spacing = 20.0f;
    row->setNumberOfPage(4);
    EXPECT_EQ(dotXs(row), (std::vector<float>{-30, -10, 10, 30}));
    EXPECT_EQ(row->getChildrenCount(), 4u);
    // Changing the spacing moves nothing by itself. It takes effect when the dots are placed
    // again, here by setNumberOfPage.
    row->spacing = 26.0f;
    row->setNumberOfPage(3);  // removed from the end, then placed again
    EXPECT_EQ(dotXs(row), (std::vector<float>{-26, 0, 26}));
    EXPECT_EQ(row->getChildrenCount(), 3u);
    // Alignment 0 puts the left edge of the first dot at the origin, so its centre is at 16 / 2 =
    // 8 and the others follow at steps of 26.
    row->alignment = 0;
    row->setDotPosition();  // the layout's dot is 16 wide
    EXPECT_EQ(dotXs(row), (std::vector<float>{8, 34, 60}));
    // Alignment 1 mirrors this: the right edge of the last dot is at the origin and its centre at
    // -8.
    row->alignment = 1;
    row->setDotPosition();
    EXPECT_EQ(dotXs(row), (std::vector<float>{-60, -34, -8}));
    // A negative count must leave the row usable, so that asking for three pages afterwards gives
    // exactly three dots.
    row->setNumberOfPage(-1);
    row->setNumberOfPage(3);
    EXPECT_EQ(row->getDots().size(), 3u);
}

// setPageFill lights the dots from the first up to the given index, while setPage lights only that
// one.
TEST(PartsPageDotCluster, FillsPagesAndWrapsWithItsPictures) {
    HeadlessStage stage;
    PartsPageDotCluster* row = PartsPageDotCluster::create();
    row->offFile = "star_off.png";
    row->onFile = "star_on.png";
    row->setNumberOfPage(3);
    EXPECT_EQ(row->getDots()[0]->getSprite()->getResourceName(), "customTop_myset_dot_blank.png")
        << "a new dot shows its layout's picture";
    // Index -1 lights nothing, but it does give the dots the row's off picture in place of the
    // layout's.
    row->setPageFill(-1);
    EXPECT_EQ(lit(row), "000");
    EXPECT_EQ(row->getDots()[0]->getContentSize(), engine::Size(24, 24))
        << "the dot takes its picture's size";
    row->setPageFill(1);
    EXPECT_EQ(lit(row), "110");
    row->setPage(1);
    EXPECT_EQ(lit(row), "010");
    // The argument is the page to step from, not a distance. From page 2 of 3 the next is 0, and
    // prevPage(0) goes round to 2 in the same way.
    row->nextPage(2);
    EXPECT_EQ(lit(row), "100");
    row->prevPage(0);
    EXPECT_EQ(lit(row), "001");
    row->nextPage(0);
    EXPECT_EQ(lit(row), "010");
}

// A tap counts only where the button and its touch rectangle overlap. The rectangle set below
// covers y from 500 to 800.
TEST(PartsButton, TakesTouchesOnlyInsideItsTouchRectangle) {
    HeadlessStage stage;
    PartsButton* b = PartsButton::create();
    ASSERT_TRUE(b->loadTextureNormal("button_yellow.png"));
    int clicks = 0;
    b->addClickEventListener([&](engine::Ref*) { ++clicks; });
    b->setPosition(300, 600);
    stage.scene()->addChild(b);
    EXPECT_TRUE(UiDriver::tapAt(Vec2(300, 600))) << "the default rectangle is the whole screen";
    b->setTouchRect(engine::Rect(0, 500, 852, 300));
    EXPECT_TRUE(UiDriver::tapAt(Vec2(300, 600)));
    // The button is 80 high and centred here, so it covers y from 440 to 520, of which only the
    // part from 500 up still takes touches.
    b->setPosition(300, 480);  // scrolled partly below the rectangle
    EXPECT_TRUE(UiDriver::tapAt(Vec2(300, 510)));
    EXPECT_FALSE(UiDriver::tapAt(Vec2(300, 470))) << "drawn there, but outside the rectangle";
    EXPECT_EQ(clicks, 3);
}

// Each test gets a newly built table. The data directory is declared before the stage and so is
// destroyed after it.
class PartsLargeTableTest : public ::testing::Test {
protected:
    // The reader has to be registered first, because the layout's root is a custom class and would
    // be left out without it. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        PartsLargeTableReader::registerReader();
        table = dynamic_cast<PartsLargeTable*>(
            engine::LayoutLoader::getInstance()->createNode("PartsLargeTable.csb"));
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->getCloseButton(), nullptr);
        table->setPosition(426, 568);
    }
    // Dropping the shared manager keeps strings read from this test's data directory out of the
    // next test. It runs before the members are destroyed, while that directory still exists.
    void TearDown() override { MDataTableCommonManager::deleteInstance(); }

    // Finds the label on a second or third button by its tag. The close button's label comes from
    // the layout and is looked up by name instead.
    static engine::Label* labelOf(engine::Button* b) {
        return dynamic_cast<engine::Label*>(b->getChildByTag(PartsLargeTable::kButtonLabelTag));
    }

    TempDataDir data;  // the common strings are read from an empty data directory
    HeadlessStage stage;
    PartsLargeTable* table = nullptr;
};

// Two buttons stand at -120 and 120 in full size. Three stand at -160, 0 and 160, scaled to 0.8,
// which makes each 160 wide so that they just fit side by side.
TEST_F(PartsLargeTableTest, SecondAndThirdButtonsStandBesideTheCloseButton) {
    engine::Button* close = table->getCloseButton();  // 200 wide
    table->setThirdButton("third", nullptr);
    EXPECT_EQ(table->getThirdButton(), nullptr) << "no third button without a second";
    EXPECT_FLOAT_EQ(close->getPositionX(), 0.0f);

    table->setSecondButton("Synthesize everything now", nullptr);  // 25 characters: 400 wide
    engine::Button* second = table->getSecondButton();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(close->getPositionX(), -120.0f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 120.0f);
    EXPECT_FLOAT_EQ(second->getPositionY(), close->getPositionY());
    EXPECT_EQ(second->getCurrentPicture(), "button_yellow.png");
    engine::Label* label = labelOf(second);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), Vec2(100, 40)) << "where \"_lblClose\" stands";
    // The title may take 0.8 * 200 = 160, and 160 / 400 gives 0.4.
    EXPECT_FLOAT_EQ(label->getScale(), 0.4f) << "fitted to 0.8 of the button";
    table->setSecondButtonTitle("OK");
    EXPECT_FLOAT_EQ(labelOf(second)->getScale(), 0.4f) << "a short title keeps the scale";

    table->setSecondButton("Again", nullptr);  // replaces the first one
    // The count would be one higher if the replaced button were still a child of the table.
    EXPECT_EQ(table->getChildrenCount(), 7u);
    second = table->getSecondButton();
    // Five characters are 80 wide and fit easily, so the new label has the usual 0.8 and nothing
    // remains of the earlier 0.4.
    EXPECT_FLOAT_EQ(labelOf(second)->getScale(), 0.8f);

    table->setThirdButton("Third button title", nullptr);  // 18 characters: 288 wide
    engine::Button* third = table->getThirdButton();
    ASSERT_NE(third, nullptr);
    EXPECT_FLOAT_EQ(close->getPositionX(), -160.0f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(third->getPositionX(), 160.0f);
    for (engine::Button* b : {close, second, third}) EXPECT_FLOAT_EQ(b->getScale(), 0.8f);
    // The limit is taken from the scaled button: 0.8 of 160 is 128, and 128 / 288 is about 0.44.
    EXPECT_FLOAT_EQ(labelOf(third)->getScale(), 0.8f * 200.0f * 0.8f / 288.0f);

    // The buttons get new places and not one common shift: the close button moves by 254 and the
    // second by 242.
    table->moveButtonPosRight();
    EXPECT_FLOAT_EQ(close->getPositionX(), 94.0f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 242.0f);
}

TEST_F(PartsLargeTableTest, TitleFitAndWideButtons) {
    table->setTitle("Box");
    EXPECT_FLOAT_EQ(table->getTitleLabel()->getScale(), 1.0f);
    table->setTitle(std::string(40, 'w'));  // 640 wide; the flag is 420
    // The scale is about 0.53, which shows the title 336 wide, 0.8 of the flag. Setting a short
    // title afterwards brings the scale back to 1, unlike setSecondButtonTitle, which keeps it.
    EXPECT_FLOAT_EQ(table->getTitleLabel()->getScale(), 0.8f * 420.0f / 640.0f);
    table->setTitle("Box");
    EXPECT_FLOAT_EQ(table->getTitleLabel()->getScale(), 1.0f);

    table->setSecondButton("Sell", nullptr);
    // Both buttons grow from 200 to 270 wide while their centres stay at -120 and 120, so their
    // labels have to move to the new middle at 135.
    table->changeBtnSize();
    engine::Button* close = table->getCloseButton();
    engine::Button* second = table->getSecondButton();
    EXPECT_FLOAT_EQ(close->getPositionX(), -120.0f);
    EXPECT_FLOAT_EQ(close->getContentSize().width, 270.0f);
    EXPECT_EQ(close->getChildByName("_lblClose")->getPosition(), Vec2(135, 40));
    EXPECT_FLOAT_EQ(second->getPositionX(), 120.0f);
    EXPECT_TRUE(second->isScale9Enabled());
    EXPECT_FLOAT_EQ(second->getContentSize().width, 270.0f);
    engine::Label* label = labelOf(second);
    // The displayed width is checked, content width times scale. It must come to 216 even for a
    // title as short as this one.
    EXPECT_FLOAT_EQ(label->getContentSize().width * label->getScale(), 0.8f * 270.0f);
    EXPECT_EQ(label->getPosition(), Vec2(135, 40));
}

// The table joins the scene here because the taps go through real touch handling.
TEST_F(PartsLargeTableTest, ButtonsRunTheirActionsAndGreyOutWhenDisabled) {
    stage.scene()->addChild(table);
    int closes = 0, seconds = 0;
    table->closeCallback = [&] { ++closes; };
    table->setSecondButton("Go", [&] { ++seconds; });
    engine::Button* close = table->getCloseButton();
    EXPECT_TRUE(close->isPressedActionEnabled());
    EXPECT_TRUE(UiDriver::tapNode(close));
    EXPECT_TRUE(UiDriver::tapNode(table->getSecondButton()));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(seconds, 1);
    table->setButtonEnabled(false);
    table->setSecondButtonEnabled(false);
    EXPECT_EQ(close->getColor(), engine::Color3B(166, 166, 166));
    // The results of these taps are not checked, only that neither counter moves.
    UiDriver::tapNode(close);
    UiDriver::tapNode(table->getSecondButton());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(seconds, 1);
    table->setButtonEnabled(true);
    EXPECT_EQ(close->getColor(), engine::Color3B(255, 255, 255));
    // The callback is looked up at the time of the tap, so clearing it takes effect on a button
    // that is already set up.
    table->closeCallback = nullptr;
    EXPECT_TRUE(UiDriver::tapNode(close)) << "no close action: the tap does nothing";
}

// A null row is simply passed over. A real one gets three dots 26 apart and both star pictures, so
// the caller only has to fill it, with an index one less than the number of stars to light.
TEST(WorkCommonLimitDot, PreparesThreeStarsAndIgnoresNull) {
    HeadlessStage stage;
    WorkCommon::setLimitDot(nullptr);
    PartsPageDotCluster* row = PartsPageDotCluster::create();
    WorkCommon::setLimitDot(row);
    EXPECT_EQ(dotXs(row), (std::vector<float>{-26, 0, 26}));
    row->setPageFill(1);  // limit_up 2: the first two stars lit
    EXPECT_EQ(lit(row), "110");
    EXPECT_EQ(row->getDots()[2]->getSprite()->getResourceName(), "star_off.png");
}
