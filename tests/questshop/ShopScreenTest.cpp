// The shop over the running hub, through touches: a cell one diamond short of its price, the
// price each purchase shows and charges, and purchases the database refuses.
#include <gtest/gtest.h>

#include "Common/PopupManager.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneBattle/SceneBattle.h"
#include "Csb/SceneShop/PartsShopCell.h"
#include "Csb/SceneShop/SceneShop.h"
#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableShopManager.h"
#include "Work/WorkShop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "questshop/HubScreenFixture.h"
#include "support/UiDriver.h"

namespace {

// The two tints of a cell's background: white while it can be bought, grey when the diamonds fall
// short or the item is full.
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);

class ShopScreenTest : public HubScreenFixture {
protected:
    void SetUp() override {
        // The prices and the item id below come from the shipped data, so the base set-up must
        // have run. The drop rate of 0 keeps the battle running behind the shop from disturbing
        // the exact diamond counts.
        HubScreenFixture::SetUp();
        // The first offer at a base of 100 for an item owned three times: 100 + 300 / 2 = 250.
        execMaster(
            "UPDATE m_shop SET price = '100' WHERE id = 1; UPDATE m_common_param SET value = 0 WHERE id = " +
            std::to_string(MDataTableCommonManager::kParamDiamondDropRate));
        execUser("DELETE FROM i_item; INSERT INTO i_item (m_item_id, count) VALUES (" +
                 std::to_string(itemId()) + ", 3)");
    }
    // Follows the first offer's product type to its item, so the tests do not fix an id. The shop
    // list must not be empty, since front() has no meaning then.
    static int itemId() {
        return MDataTableItemManager::getShopItemId(
            MDataTableShopManager::getInstance()->getShopList().front().product_type);
    }
    // Zero when the item has no row.
    static int owned() {
        IDataTableItemManager::Item item;
        return IDataTableItemManager::getInstance()->selectItemByMid(itemId(), &item) ? item.count : 0;
    }
    // Through the hub's own writes, so that what the hub holds stays true.
    static void setDiamonds(int value) {
        // The write takes a difference, not a total: going from 1000 to 249 passes -751. A failed
        // assertion here leaves just this helper, and the test itself runs on with the old amount.
        ASSERT_TRUE(IDataTableUserManager::getInstance()->updateDiamond(value - diamonds()));
    }
    SceneShop* openShop() {
        tapAndSettle(UiDriver::find("_btnShop"));
        return dynamic_cast<SceneShop*>(PopupManager::getInstance()->top());
    }
    // The stack must be empty again, or the next tap on the hub's shop button would meet a popup
    // instead.
    void closeShop(SceneShop* shop) {
        tapAndSettle(shop->getLargeTable()->getCloseButton());
        ASSERT_TRUE(PopupManager::getInstance()->empty());
    }
    // Takes a null shop too, so one assertion on the result covers a shop that did not open and a
    // shop without cells. The tests ask again after a purchase rather than keep the old pointer.
    static PartsShopCell* firstCell(SceneShop* shop) {
        return shop && !shop->getCells().empty() ? shop->getCells().front() : nullptr;
    }
    // Built with the offer's own format, so a comparison with a label checks the number and not
    // the wording.
    static std::string priceText(int price) {
        return TextFormat::format(MDataTableShopManager::getInstance()->getShopList().front().price_format,
                                  price);
    }
    // Asks to buy through the cell and answers yes; the answer's popup is then on top.
    void buyThrough(PartsShopCell* cell) {
        // The name of the question is checked before yes is pressed, so a different popup on top
        // is not answered by mistake.
        tapAndSettle(cell);
        ASSERT_TRUE(PopupManager::getInstance()->isPooupHistory(PartsShopCell::kConfirmPopupName));
        tapAndSettle(topMessage()->getButton());
    }
};

// Both sides of the limit at a price of 250: with 249 the cell must refuse, with 250 it must sell
// and leave exactly 0.
TEST_F(ShopScreenTest, OneDiamondShortTheCellIsGreyAndDeafAndAtThePriceItBuysDownToZero) {
    ASSERT_NE(enterHub(), nullptr);
    setDiamonds(249);
    SceneShop* shop = openShop();
    PartsShopCell* cell = firstCell(shop);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getPriceLabel()->getString(), priceText(250));
    EXPECT_FALSE(cell->getPurchaseEnabled());
    EXPECT_EQ(cell->getBackground()->getColor(), kGrey);
    UiDriver::tapNode(cell);  // claimed or not, nothing may open
    // Time enough for a popup to appear, so the check below is not passed merely by looking too
    // early.
    seconds(0.5);
    EXPECT_EQ(PopupManager::getInstance()->top(), shop) << "no question is asked";
    closeShop(shop);

    // Set while the shop is closed; the one opened next starts from the new amount.
    setDiamonds(250);
    shop = openShop();
    cell = firstCell(shop);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->getPurchaseEnabled());
    EXPECT_EQ(cell->getBackground()->getColor(), kWhite);
    buyThrough(cell);
    EXPECT_EQ(topMessageText(), common(PartsShopCell::kThanksStringId));
    EXPECT_EQ(diamonds(), 0);
    // Three were owned from the set-up, so this is the fourth, and the next price counts four
    // pieces.
    EXPECT_EQ(owned(), 4);
    tapAndSettle(topMessage()->getButton());
    cell = firstCell(shop);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getPriceLabel()->getString(), priceText(300)) << "100 + 400 / 2 for the fifth";
    EXPECT_FALSE(cell->getPurchaseEnabled());
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(ShopScreenTest, ThePriceShownAfterEachPurchaseIsThePriceChargedNext) {
    ASSERT_NE(enterHub(), nullptr);
    // Each piece adds 50 to the price, starting at 250, so ten purchases cost 4750. This amount
    // therefore carries the item from 3 up to a maximum of 13; a higher one in the data would need
    // more.
    setDiamonds(5000);
    SceneShop* shop = openShop();
    ASSERT_NE(firstCell(shop), nullptr);
    const int maximum = MDataTableItemManager::getInstance()->getItem(itemId())->max_count;
    for (int piece = owned(); piece < maximum; ++piece) {
        SCOPED_TRACE(piece);
        PartsShopCell* cell = firstCell(shop);
        // The base of 100 must match the one written in the set-up. With piece at 3 this gives
        // 250, at 4 it gives 300.
        const int shown = WorkShop::calculatePrice(100, piece);
        ASSERT_EQ(cell->getPriceLabel()->getString(), priceText(shown));
        const int before = diamonds();
        buyThrough(cell);
        // The charge is measured as the drop in diamonds and held against the price read before
        // buying, so a label that lags one purchase behind would fail.
        EXPECT_EQ(before - diamonds(), shown);
        EXPECT_EQ(owned(), piece + 1);
        tapAndSettle(topMessage()->getButton());
    }
    // At the maximum the limit text takes the price's place, and the cell is grey although
    // diamonds may be left.
    PartsShopCell* cell = firstCell(shop);
    EXPECT_TRUE(cell->getAlreadyBuyLabel()->isVisible());
    EXPECT_EQ(cell->getAlreadyBuyLabel()->getString(), common(PartsShopCell::kAtLimitStringId));
    EXPECT_FALSE(cell->getPriceLabel()->isVisible());
    EXPECT_EQ(cell->getBackground()->getColor(), kGrey);
    const int before = diamonds();
    UiDriver::tapNode(cell);  // claimed or not, nothing may open
    seconds(0.5);
    EXPECT_EQ(PopupManager::getInstance()->top(), shop) << "a full item is not offered";
    EXPECT_EQ(diamonds(), before);
}

// One purchase is broken at a different step each time. Since nothing may change, each round
// starts from the same 1000 diamonds and 3 pieces, and the rounds need no reset between them.
TEST_F(ShopScreenTest, APurchaseTheDatabaseRefusesShowsTheMessageAndChangesNothing) {
    ASSERT_NE(enterHub(), nullptr);
    setDiamonds(1000);
    SceneShop* shop = openShop();
    ASSERT_NE(firstCell(shop), nullptr);
    // Which write or which commit is to fail, counted from 1; 0 leaves that kind alone.
    struct Failure {
        const char* what;
        int write, commit;
    };
    // The diamonds, the item's row and its deed counter are written in turn; then the commit.
    const Failure failures[] = {
        {"1st write", 1, 0}, {"2nd write", 2, 0}, {"3rd write", 3, 0}, {"commit", 0, 1}};
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        const std::string before = userStateInDatabase();
        tapAndSettle(firstCell(shop));
        ASSERT_TRUE(PopupManager::getInstance()->isPooupHistory(PartsShopCell::kConfirmPopupName));
        // Armed after the question is open and just before yes, so that the counting starts with
        // the purchase's own writes.
        CoreDatabase::getInstance()->setFailingWrite(f.write);
        CoreDatabase::getInstance()->setFailingCommit(f.commit);
        tapAndSettle(topMessage()->getButton());
        // Disarmed before anything else is checked, so that a later write does not fail in its
        // place.
        CoreDatabase::getInstance()->setFailingWrite(0);
        CoreDatabase::getInstance()->setFailingCommit(0);
        EXPECT_EQ(topMessageText(), common(PartsShopCell::kFailedStringId));
        EXPECT_EQ(userStateInDatabase(), before);
        // Memory is held against the database's state from before, so a purchase undone in the
        // database but kept in memory is caught.
        EXPECT_EQ(userStateInMemory(), before);
        EXPECT_EQ(diamonds(), 1000);
        EXPECT_EQ(owned(), 3);
        tapAndSettle(topMessage()->getButton());
        EXPECT_EQ(PopupManager::getInstance()->top(), shop);
        EXPECT_EQ(firstCell(shop)->getPriceLabel()->getString(), priceText(250))
            << "still the price of the fourth";
    }
}

}  // namespace
