// The coin and diamond counters: amounts, the fit rule, the cap look and the one-time notice.
#include <gtest/gtest.h>

#include "Common/PopupManager.h"
#include "Common/SettingsKeys.h"
#include "Csb/Common/PartsCoin.h"
#include "Csb/Common/PartsCoinReader.h"
#include "Csb/Common/PartsDiamond.h"
#include "Csb/Common/PartsDiamondReader.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneShop/SceneShop.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "TitleTestEnv.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

// Puts a counter on the stage and changes the amounts behind it. A new amount takes two steps:
// setCoins() changes the data, then reload() makes a counter that is already on screen draw it.
class CounterTest : public TitleTest {
protected:
    template <typename Counter, typename Reader>
    Counter* place(const char* file) {
        // The reader comes before the layout is loaded, so that the file can produce the counter's
        // own class and the cast succeeds.
        Reader::registerReader();
        auto* counter = dynamic_cast<Counter*>(engine::LayoutLoader::getInstance()->createNode(file));
        // EXPECT, since ASSERT returns without a value and cannot be used in a function that
        // returns a pointer. The callers assert on the null instead.
        EXPECT_NE(counter, nullptr);
        if (!counter) return nullptr;
        counter->setPosition(300, 900);
        stage().scene()->addChild(counter);
        stage().frames(1);
        return counter;
    }
    static void setCoins(int coins) {
        // Writes the row behind the manager's back, then drops the manager so that its next use
        // takes the amount from the database and not from memory.
        execUser("UPDATE i_user SET coin = " + std::to_string(coins));
        IDataTableUserManager::deleteInstance();
    }
    static void reload() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            PartsCurrency::kEventReload);
    }
    static int noticeSetting() {
        // The default 0 stands for a notice not yet shown.
        return engine::UserDefault::getInstance()->getIntegerForKey(SettingsKeys::kCoinCapNoticeShown, 0);
    }
    static std::string topText() {
        auto* popup = dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top());
        // Empty both when the stack is empty and when the top popup is of another class.
        return popup ? popup->getTextLabel()->getString() : "";
    }
    static int cap() { return static_cast<int>(IDataTableUserManager::getInstance()->getCoinCap()); }
};

TEST(PartsCurrencyRules, AmountFitsWithinTheShareOfTheCounter) {
    // The share is 65 % of the counter, so 156 for a width of 240. A label of 195 at 0.8 is
    // exactly 156 and keeps its scale. One of 224 would take 179.2, so its scale drops to 156 /
    // 224, about 0.70. In a counter of 100 the room is 65, so a label of 112 gets about 0.58.
    struct Case {
        float base, labelWidth, counterWidth, scale;
    } cases[] = {
        {0.8f, 80.0f, 240.0f, 0.8f},   // 64 of 156: as drawn
        {0.8f, 195.0f, 240.0f, 0.8f},  // exactly the share
        {0.8f, 224.0f, 240.0f, 156.0f / 224.0f},
        {1.0f, 112.0f, 100.0f, 65.0f / 112.0f},
        {0.8f, 0.0f, 240.0f, 0.8f},  // an empty text
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(PartsCurrency::fitScale(c.base, c.labelWidth, c.counterWidth), c.scale)
            << c.labelWidth << " in " << c.counterWidth;
        // The limit holds for each case, whether shrunk or not; the small margin absorbs float
        // rounding.
        const float shown = c.labelWidth * PartsCurrency::fitScale(c.base, c.labelWidth, c.counterWidth);
        EXPECT_LE(shown, PartsCurrency::kAmountShare * c.counterWidth + 0.001f);
    }
}

TEST_F(CounterTest, CoinsShowWithTheirCapAndShrinkInANarrowCounter) {
    setCoins(1234567);
    auto* coin = place<PartsCoin, PartsCoinReader>("PartsCoin.csb");
    ASSERT_NE(coin, nullptr);
    engine::Label* amount = coin->getAmountLabel();
    ASSERT_NE(amount, nullptr);
    // This is the base scale only if seven digits fit the layout's own width; the comparison after
    // the change to 42 relies on it.
    const float base = amount->getScale();
    EXPECT_EQ(amount->getString(), "1234567");
    EXPECT_EQ(amount->getColor(), engine::Color3B::white());
    auto* max =
        dynamic_cast<engine::Label*>(coin->getChildByName("table_coin_2")->getChildByName("_lblCoinMax"));
    EXPECT_EQ(max->getString(), "MAX " + std::to_string(cap()));

    // Narrow enough that the number must shrink to 65 % of the counter.
    coin->setContentSize(engine::Size(120, 52));
    coin->reloadCoin();
    // 65 % of 120 leaves 78 for the scaled text.
    EXPECT_NEAR(amount->getContentSize().width * amount->getScale(), 0.65f * 120.0f, 0.01f);
    // The counter is still 120 wide, so this shows that the scale goes back up once the text fits
    // and does not stay at the shrunken value.
    setCoins(42);
    reload();
    EXPECT_EQ(amount->getString(), "42");
    EXPECT_FLOAT_EQ(amount->getScale(), base) << "a short count shows at the base scale";

    auto* diamond = place<PartsDiamond, PartsDiamondReader>("PartsDiamond.csb");
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->getAmountLabel()->getString(),
              std::to_string(IDataTableUserManager::getInstance()->getDiamond()));
    ASSERT_TRUE(IDataTableUserManager::getInstance()->updateDiamond(7));
    reload();
    // The expected text comes from the manager both times, so the amount of diamonds the test data
    // starts with does not matter.
    EXPECT_EQ(diamond->getAmountLabel()->getString(),
              std::to_string(IDataTableUserManager::getInstance()->getDiamond()));
}

TEST_F(CounterTest, ReachingTheCapShowsTheThreeStepNoticeOnce) {
    setCoins(cap());
    auto* coin = place<PartsCoin, PartsCoinReader>("PartsCoin.csb");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getAmountLabel()->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(noticeSetting(), 1) << "stored as soon as the notice starts";
    // Each tap on the button has to close one step and bring up the next, with a single popup on
    // the stack at a time. settle() runs before each look, so that the step before has gone.
    for (int id : PartsCoin::kNoticeStringIds) {
        settle();
        ASSERT_EQ(topText(), commonString(id));
        EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
        ASSERT_TRUE(
            UiDriver::tapNode(dynamic_cast<PartsPopup*>(PopupManager::getInstance()->top())->getButton()));
    }
    settle();
    EXPECT_TRUE(PopupManager::getInstance()->empty());

    // Back at the cap later: nothing more.
    setCoins(cap() - 1);
    reload();
    setCoins(cap());
    reload();
    settle();
    EXPECT_TRUE(PopupManager::getInstance()->empty());
}

TEST_F(CounterTest, TheCapReachedDuringADrawWaitsForTheNextRedrawOutsideIt) {
    setCoins(cap());
    // Set before the counter is placed, because placing it already draws the amount and would
    // start the notice.
    BattleManager::getInstance()->setIsGachaing(true);
    auto* coin = place<PartsCoin, PartsCoinReader>("PartsCoin.csb");
    ASSERT_NE(coin, nullptr);
    settle();
    EXPECT_TRUE(PopupManager::getInstance()->empty());
    // Still 0, so holding the notice back does not use it up.
    EXPECT_EQ(noticeSetting(), 0);
    BattleManager::getInstance()->setIsGachaing(false);
    reload();
    settle();
    EXPECT_EQ(topText(), commonString(PartsCoin::kNoticeStringIds[0]));
}

TEST_F(CounterTest, EitherCounterOpensTheShop) {
    for (const char* file : {"PartsCoin.csb", "PartsDiamond.csb"}) {
        // Compared as std::string, since == on two char pointers would compare addresses. The cast
        // gives both branches of the conditional the common base type.
        PartsCurrency* counter = file == std::string("PartsCoin.csb")
                                     ? static_cast<PartsCurrency*>(place<PartsCoin, PartsCoinReader>(file))
                                     : place<PartsDiamond, PartsDiamondReader>(file);
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(UiDriver::tapNode(counter->getShopButton())) << file;
        auto* shop = dynamic_cast<SceneShop*>(PopupManager::getInstance()->top());
        ASSERT_NE(shop, nullptr) << file;
        EXPECT_EQ(shop->getLargeTable()->getTitleLabel()->getString(),
                  commonString(PartsCurrency::kShopTitleStringId));
        // Both counters are placed at the same point, so the shop and the first counter have to go
        // before the second is tapped.
        PopupManager::getInstance()->clear();
        counter->removeFromParent();
    }
}

}  // namespace
