/*
 * Fills the widgets of one shop offer and carries a tap through to the purchase. setShopData
 * stores the row with its current price and decides whether the diamonds suffice, setAlreadyHave
 * adds the owned state, and showLook derives the background tint from both. A tap opens a
 * confirmation whose answer runs buy, and buy reports the outcome in a second popup that, after a
 * success, carries the owner's refresh callback. The layout members have to be assigned before the
 * data is set.
 */
#include "Csb/SceneShop/PartsShopCell.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Common/NativeLauncher.h"
#include "Common/TextFormat.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/SceneShop/PartsShopCellReader.h"
#include "Csb/SceneStrengthen/CharacterScreenKit.h"
#include "Database/IDataTable/User/IDataTableUserManager.h"
#include "Database/MDataManager/MDataTableItemManager.h"
#include "Work/WorkShop.h"
#include "engine/base/Touch.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
}  // namespace

PartsShopCell* PartsShopCell::create() {
    auto* c = new PartsShopCell();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

PartsShopCell* PartsShopCell::createFromLayout() {
    PartsShopCellReader::registerReader();
    return dynamic_cast<PartsShopCell*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
}

void PartsShopCell::onAssignMemberVariable() {
    bg_ = getChildByName("_bg");
    // The other nodes are looked up below _bg, so without it there is nothing to search.
    if (!bg_) {
        GAME_ASSERT_REPORT();
        return;
    }
    posLeft_ = bg_->getChildByName("posLeft");
    posRight_ = bg_->getChildByName("posRight");
    icon_ = dynamic_cast<engine::Sprite*>(bg_->getChildByName("_icon"));
    lblTitle_ = dynamic_cast<engine::Label*>(bg_->getChildByName("_lblTitle"));
    lblPrice_ = dynamic_cast<engine::Label*>(bg_->getChildByName("_lblPrice"));
    iconPrice_ = bg_->getChildByName("_iconPrice");
    lblAlreadyBuy_ = dynamic_cast<engine::Label*>(bg_->getChildByName("_lblAlreadyBuy"));
    if (!posLeft_ || !posRight_ || !icon_ || !lblTitle_ || !lblPrice_ || !iconPrice_ || !lblAlreadyBuy_) {
        GAME_ASSERT_REPORT();
        return;
    }
    // Kept before any fitting changes it, so each fit starts from the layout's scale and not from
    // an already shrunken one.
    titleScale_ = lblTitle_->getScale();
    text_ = engine::Label::createWithBMFont(kFont, "", engine::TextHAlignment::LEFT);
    text_->setName(kTextName);
    // Anchored at its upper left corner, the text grows to the right and downwards from posLeft_.
    text_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    text_->setScale(kTextScale);
    // The layout's title colour reads on the cell's picture; the effect text follows it.
    text_->setColor(lblTitle_->getColor());
    posLeft_->addChild(text_);
}

void PartsShopCell::onEnter() {
    TapLayer::onEnter();
    // Applies the tint that setPurchaseEnabled leaves out while the cell is not yet running.
    showLook();
}

bool PartsShopCell::isTouchInside(engine::Touch* touch) {
    // The touch has to hit the cell and also lie in touchRect_, so a part scrolled out of the
    // visible band does not answer.
    return TapLayer::isTouchInside(touch) && touchRect_.containsPoint(touch->getLocation());
}

void PartsShopCell::onTouchEnded() {
    if (purchaseEnabled_) tapBuyBtn();
}

void PartsShopCell::setShopData(const MData::Shop& row) {
    // row_ is the copy with the current price and is what gets bought; the parameter still holds
    // the table's own price, which is checked below.
    row_ = WorkShop::withCurrentPrice(row);
    if (!posLeft_ || !posRight_) return;
    const float room = posRight_->getPositionX() - posLeft_->getPositionX();
    if (lblTitle_) {
        lblTitle_->setString(row.name);
        CharacterScreenKit::fitWidth(lblTitle_, titleScale_, room);
    }
    if (icon_) {
        const MData::Item* item = MDataTableItemManager::getInstance()->getShopItem(row.product_type);
        CharacterScreenKit::showFile(icon_, item ? item->image : row.image);
        const float height = icon_->getContentSize().height;
        const float limit = getContentSize().height * kIconShare;
        // Only shrinks, never enlarges. In a cell 160 high the limit is 160 × 0.9 = 144, so a
        // picture 200 high gets 144 / 200 = 0.72, while one 100 high stays at 1.
        icon_->setScale(height > limit && height > 0.0f ? limit / height : 1.0f);
    }
    if (text_) {
        // Lifts an earlier wrap width first, so the text is measured at its natural width.
        text_->setWidth(0.0f);
        text_->setString(row.description);
        // The content size is in unscaled units while room is in the parent's. With a room of 300,
        // text 700 wide would draw 350 wide, so it wraps at 300 / 0.5 = 600.
        if (text_->getContentSize().width * kTextScale > room) text_->setWidth(room / kTextScale);
    }
    int price = 0;
    // Both the table's price and the current one have to parse. When the first fails, the second
    // is not tried and price stays 0, but priced is false and blocks the purchase.
    const bool priced = WorkShop::parsePrice(row.price, nullptr) && WorkShop::parsePrice(row_.price, &price);
    if (lblPrice_) lblPrice_->setString(TextFormat::format(row.price_format, price));
    // Having exactly the price is enough: 50 diamonds allow an offer of 50.
    setPurchaseEnabled(row.price_type == WorkShop::kPriceTypeDiamond && priced &&
                       IDataTableUserManager::getInstance()->getDiamond() >= price);
    if (auto* bg = dynamic_cast<engine::Sprite*>(bg_)) CharacterScreenKit::showFile(bg, kBackground);
    if (iconPrice_) iconPrice_->setVisible(true);
}

void PartsShopCell::setAlreadyHave(bool fullyOwned) {
    if (lblAlreadyBuy_) {
        // The label's visibility is the only record of ownership; showLook and tapBuyBtn read it
        // back.
        lblAlreadyBuy_->setVisible(fullyOwned);
        if (fullyOwned) lblAlreadyBuy_->setString(CommonText::get(kAtLimitStringId));
    }
    if (lblPrice_) lblPrice_->setVisible(!fullyOwned);
    if (bg_) bg_->setColor(fullyOwned ? kGrey : kWhite);
}

void PartsShopCell::setPurchaseEnabled(bool enabled) {
    purchaseEnabled_ = enabled;
    if (isRunning()) showLook();
}

void PartsShopCell::showLook() {
    // White needs both an affordable offer and no at-limit mark, so an item owned to its limit
    // stays grey however many diamonds there are.
    if (bg_) bg_->setColor(purchaseEnabled_ && !(lblAlreadyBuy_ && lblAlreadyBuy_->isVisible()) ? kWhite : kGrey);
}

void PartsShopCell::tapBuyBtn() {
    // Affordability is tested in onTouchEnded, before this call; here a row id below 1 or the
    // at-limit mark ends it.
    if (row_.id < 1 || (lblAlreadyBuy_ && lblAlreadyBuy_->isVisible())) return;
    PartsPopup* confirm = PartsPopup::createPopup(TextFormat::format(CommonText::get(kConfirmStringId), row_.name),
                                                  [this] { buy(); }, kConfirmPopupName);
    if (!confirm) {
        GAME_ASSERT_REPORT();
        return;
    }
    confirm->setNegativeButton(CommonText::get(kCancelStringId), nullptr, true);
    confirm->show();
    // Sent when the confirmation opens, so it counts requests to buy and not completed purchases.
    NativeLauncher::sendEvent("shop", "item", row_.name.c_str(), 0);
}

void PartsShopCell::buy() {
    if (WorkShop::buyItem(row_)) {
        // The counters show the diamonds left at once.
        CharacterScreenKit::dispatch(CharacterScreenKit::kEventReload);
        // The shop's refresh rebuilds its cells, this one included, so it is left to the popup and
        // not run in the middle of this method.
        if (!PartsPopup::createPopup(CommonText::get(kThanksStringId), refreshCallback)) GAME_ASSERT_REPORT();
        return;
    }
    if (!PartsPopup::createPopup(CommonText::get(kFailedStringId), nullptr)) GAME_ASSERT_REPORT();
}
