/*
 * Runs the common life of a currency counter: look up the layout's nodes, listen for reload events
 * while on stage, and open the shop from the button. Entering and reload events both call the
 * subclass's redraw, which hands its value to showAmount. The node lookup must come before
 * onEnter, which already draws and wires the button.
 */
#include "Csb/Common/PartsCurrency.h"

#include <string>

#include "Common/GameAssert.h"
#include "Common/TabSceneBase.h"
#include "Csb/Common/PartsTabSubScreen.h"
#include "Csb/SceneShop/SceneShopReader.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

// For a counter 200 wide the room is 130: a label of 100 at scale 1 keeps its scale, one of 260
// gets 0.5.
float PartsCurrency::fitScale(float baseScale, float labelWidth, float counterWidth) {
    const float room = kAmountShare * counterWidth;
    const float shown = labelWidth * baseScale;
    if (shown <= room || shown <= 0.0f) return baseScale;
    return baseScale * room / shown;
}

void PartsCurrency::onAssignMemberVariable() {
    table_ = getChildByName("table_coin_2");
    lblCoin_ = table_ ? dynamic_cast<engine::Label*>(table_->getChildByName("_lblCoin")) : nullptr;
    button_ = dynamic_cast<engine::Button*>(getChildByName("Button_1"));
    // Keeps the layout's scale before any fitting changes it, so a shorter amount later returns to
    // full size.
    if (lblCoin_) baseScale_ = lblCoin_->getScale();
}

void PartsCurrency::onEnter() {
    Node::onEnter();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!reloadListener_) {
        reloadListener_ =
            engine::EventListenerCustom::create(kEventReload, [this](engine::EventCustom*) { redraw(); });
        dispatcher->addEventListenerWithSceneGraphPriority(reloadListener_, this);
    }
    // Drawn before the button check, so the amount appears even in a layout without the button.
    redraw();
    if (!button_) {
        GAME_ASSERT_REPORT();
        return;
    }
    button_->setPressedActionEnabled(true);
    button_->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
        if (type == engine::Widget::TouchEventType::ENDED) openShop();
    });
}

void PartsCurrency::onExit() {
    // The callback captures this, so it must not stay registered after the node leaves; clearing
    // the pointer lets the next onEnter register again.
    if (reloadListener_)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(reloadListener_);
    reloadListener_ = nullptr;
    Node::onExit();
}

void PartsCurrency::showAmount(int amount) {
    if (!lblCoin_) {
        GAME_ASSERT_REPORT();
        return;
    }
    lblCoin_->setString(std::to_string(amount));
    // Must follow setString, because the width measured here has to be that of the new text.
    lblCoin_->setScale(fitScale(baseScale_, lblCoin_->getContentSize().width, getContentSize().width));
}

void PartsCurrency::openShop() {
    // Comes before createScreen, so the reader is in place when the layout is loaded.
    SceneShopReader::registerReader();
    const char* title = MDataTableCommonManager::getInstance()->getCommonString(kShopTitleStringId);
    if (TabSceneBase* shop = PartsTabSubScreen::createScreen(kShopLayout, title ? title : "")) shop->show();
}
