// The shop's price rule and its purchase transaction over the shipped data.
#include <gtest/gtest.h>

#include <climits>

#include "Database/CoreDatabase.h"
#include "Database/IDataTable/Item/IDataTableItemManager.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Database/MDataManager/MDataTableShopManager.h"
#include "Work/WorkShop.h"
#include "WorkTest.h"

namespace {

TEST(ShopRules, ThePriceRisesByHalfTheBaseForEveryPieceOwned) {
    // The price is base + base * owned / 2 with the fraction cut: 301 with one owned is 451.5, so
    // 451. INT_MAX with two owned would double and overflow an int, so it stops at INT_MAX.
    const struct {
        int base, owned, price;
    } cases[] = {{100, 0, 100}, {100, 1, 150}, {100, 3, 250}, {300, 4, 900}, {301, 1, 451}, {0, 5, 0},
                 {INT_MAX, 2, INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(WorkShop::calculatePrice(c.base, c.owned), c.price) << c.base << "/" << c.owned;
}

TEST(ShopRules, OnlyAPriceOfDigitsIsAPrice) {
    // A sign, a space or a letter anywhere refuses the whole text, and so does a run of digits too
    // large for an int. "0" is a valid price, which is why success is reported apart from the
    // value.
    const struct {
        const char* text;
        bool valid;
        int price;
    } cases[] = {{"300", true, 300}, {"0", true, 0}, {"", false, 0}, {"-5", false, 0}, {"3 00", false, 0},
                 {"12a", false, 0}, {"99999999999", false, 0}};
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a parse that reports success without storing a
        // price fails even for "0".
        int price = -1;
        EXPECT_EQ(WorkShop::parsePrice(c.text, &price), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(price, c.price) << c.text;
        }
    }
    for (int type : {2, 5, 7}) EXPECT_FALSE(WorkShop::isListed(type)) << type;
    for (int type : {0, 1, 8}) EXPECT_TRUE(WorkShop::isListed(type)) << type;
}

// Offers are handed out by value, so a test can spoil the price or product type of its copy
// without touching the loaded shop list.
class ShopTest : public WorkTest {
protected:
    // The first offer of the shipped data (Lucky Clover, base 300, item 97 of maximum 10).
    static MData::Shop offer() { return MDataTableShopManager::getInstance()->getShopList().front(); }
    static int itemId() { return MDataTableItemManager::getShopItemId(offer().product_type); }
    // A missing item row counts as zero pieces.
    static int owned() {
        IDataTableItemManager::Item item;
        return IDataTableItemManager::getInstance()->selectItemByMid(itemId(), &item) ? item.count : 0;
    }
    // Clears every item row, not just the offer's, and writes a row back only for a positive
    // count. own(0) therefore leaves no row at all, which makes the next purchase the first of its
    // item.
    static void own(int count) {
        execUser("DELETE FROM i_item");
        if (count > 0)
            execUser("INSERT INTO i_item (m_item_id, count) VALUES (" + std::to_string(itemId()) + ", " +
                     std::to_string(count) + ")");
    }
};

TEST_F(ShopTest, EachPurchaseAddsAPieceAndChargesTheCurrentPrice) {
    own(0);
    setCoinsAndDiamonds(0, 5000);
    int diamonds = 5000;
    for (int piece = 0; piece < 3; ++piece) {
        // The row carries its price as text, so it has to be priced again for each piece. The
        // three cost 300, 450 and 600, taking the purse from 5000 to 4700, 4250 and 3650.
        const MData::Shop row = WorkShop::withCurrentPrice(offer());
        const int price = WorkShop::calculatePrice(300, piece);
        EXPECT_EQ(row.price, std::to_string(price));
        ASSERT_TRUE(WorkShop::buyItem(row));
        diamonds -= price;
        EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), diamonds);
        EXPECT_EQ(owned(), piece + 1);
    }
    EXPECT_EQ(recordCount(4), 3) << "every piece counts as an item gained";
    EXPECT_EQ(userStateInMemory(), userStateInDatabase());
}

TEST_F(ShopTest, NothingIsSoldAtTheMaximumOrBeyondTheDiamonds) {
    const int maximum = MDataTableItemManager::getInstance()->getItem(itemId())->max_count;
    own(maximum);
    setCoinsAndDiamonds(0, 100000);
    EXPECT_TRUE(WorkShop::isFullyOwned(offer()));
    std::string before = userStateInDatabase();
    // A number far beyond the three writes of a purchase, so no write is made to fail. It serves
    // the write count, which is read before the setting is switched off.
    CoreDatabase::getInstance()->setFailingWrite(1000);
    EXPECT_FALSE(WorkShop::buyItem(WorkShop::withCurrentPrice(offer())));
    EXPECT_EQ(CoreDatabase::getInstance()->getWriteCount(), 0) << "refused before the database";
    CoreDatabase::getInstance()->setFailingWrite(0);
    EXPECT_EQ(userStateInDatabase(), before);

    // A purse one short of the price: diamonds never go below zero, so it must be refused.
    own(3);
    // With three pieces owned the price is 300 + 3 * 150 = 750. The same row serves both tries
    // below, because the refused one leaves the count at three.
    const MData::Shop row = WorkShop::withCurrentPrice(offer());
    EXPECT_EQ(row.price, "750");
    setCoinsAndDiamonds(0, 749);
    before = userStateInDatabase();
    EXPECT_FALSE(WorkShop::buyItem(row));
    EXPECT_EQ(userStateInDatabase(), before);
    EXPECT_EQ(userStateInMemory(), before);
    // A purse that matches the price exactly is enough and ends at zero.
    setCoinsAndDiamonds(0, 750);
    EXPECT_TRUE(WorkShop::buyItem(row));
    EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), 0);

    MData::Shop unpriced = offer();
    unpriced.price = "free";
    EXPECT_FALSE(WorkShop::buyItem(unpriced));
    MData::Shop nothing = offer();
    nothing.product_type = 999;
    EXPECT_FALSE(WorkShop::buyItem(nothing));
}

TEST_F(ShopTest, APurchaseIsAllOrNothing) {
    // With 0 the purchase has no item row to start from, with 2 it raises an existing one. Both
    // paths must take the same three writes.
    for (int before : {0, 2}) {
        SCOPED_TRACE(before);
        own(before);
        setCoinsAndDiamonds(0, 5000);
        // The diamonds, the item row and its deed counter.
        EXPECT_EQ(expectAllOrNothing([] { return WorkShop::buyItem(WorkShop::withCurrentPrice(offer())); },
                                     [before] {
                                         // Runs before each try, so every try sees the same count
                                         // and therefore the same price.
                                         own(before);
                                         setCoinsAndDiamonds(0, 5000);
                                     }),
                  3);
        // The last try is the one that goes through, and it starts from the reset state, so
        // exactly one piece is added.
        EXPECT_EQ(owned(), before + 1);
    }
}

// On the plain shipped data: the refused commit must be the purchase's own, outermost one.
class ShopCommitTest : public GameDataFixture {};

// This fixture lacks the helpers of WorkTest, so the test writes its own item row and diamonds:
// one piece owned, which makes the next cost 450.
TEST_F(ShopCommitTest, ARefusedCommitLeavesDiamondsAndItemsAsTheyWere) {
    const MData::Shop offer = MDataTableShopManager::getInstance()->getShopList().front();
    const int itemId = MDataTableItemManager::getShopItemId(offer.product_type);
    execUser("DELETE FROM i_item; INSERT INTO i_item (m_item_id, count) VALUES (" + std::to_string(itemId) +
             ", 1); UPDATE i_user SET diamond = 5000");
    const auto owned = [itemId] {
        IDataTableItemManager::Item item;
        return IDataTableItemManager::getInstance()->selectItemByMid(itemId, &item) ? item.count : 0;
    };
    const std::string before = userStateInDatabase();
    // Loaded first: a manager's first load stores its own rows in a commit of its own.
    const MData::Shop row = WorkShop::withCurrentPrice(offer);
    // Shows that the managers have loaded the rows written above; otherwise the comparison after
    // the refused commit would start from a different state.
    ASSERT_EQ(userStateInMemory(), before);
    // Inside a leftover transaction every commit would only be a savepoint's.
    ASSERT_EQ(CoreDatabase::getInstance()->getTransactionDepth(CoreDatabase::IDATA), 0);
    CoreDatabase::getInstance()->setFailingCommit(1);
    EXPECT_FALSE(WorkShop::buyItem(row));
    // Switched off before the checks, so that the refusal applies to the purchase alone.
    CoreDatabase::getInstance()->setFailingCommit(0);
    EXPECT_EQ(userStateInDatabase(), before);
    EXPECT_EQ(userStateInMemory(), before);
    // A charge that survived in memory would show 4550 here, and a kept piece would make the count
    // two.
    EXPECT_EQ(IDataTableUserManager::getInstance()->getDiamond(), 5000);
    EXPECT_EQ(owned(), 1);
}

}  // namespace
