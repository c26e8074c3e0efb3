/*
 * Declares a tappable cell that its owner prepares and that then runs the purchase itself. The
 * owner sets the data first, then the owned state, the callback and the touch area, and adds the
 * cell to its view last. Whether a tap does anything depends on two separate states, the purchase
 * flag and the at-limit label.
 */
#pragma once

#include <functional>

#include "Common/CustomClassInterface.h"
#include "Common/TapLayer.h"
#include "Database/MData/MDataShop.h"
#include "engine/base/Rect.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One offer of the shop ("PartsShopCell.csb"): the item's picture, name, effect and current
// price, or the at-limit mark once the item is owned up to its maximum. A tap asks to buy.
class PartsShopCell : public TapLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsShopCell.csb";
    static constexpr const char* kFont = "font_white_2.fnt";
    static constexpr const char* kBackground = "cell_shop_item.png";
    static constexpr const char* kTextName = "_lblText";
    static constexpr const char* kConfirmPopupName = "shopConfirm";
    // Widths taken from the layout have to be divided by this before they apply to the effect
    // text.
    static constexpr float kTextScale = 0.5f;
    // Largest share of the cell's height that the picture may take.
    static constexpr float kIconShare = 0.9f;
    static constexpr int kAtLimitStringId = 128;
    static constexpr int kConfirmStringId = 110;
    static constexpr int kCancelStringId = 24;
    static constexpr int kThanksStringId = 111;
    static constexpr int kFailedStringId = 19;

    static PartsShopCell* create();
    static PartsShopCell* createFromLayout();

    void onAssignMemberVariable() override;
    void onEnter() override;
    bool isTouchInside(engine::Touch* touch) override;

    void setShopData(const MData::Shop& row);
    void setAlreadyHave(bool fullyOwned);
    // Retints at once only while the cell is running; before that the flag waits for onEnter.
    void setPurchaseEnabled(bool enabled);
    bool getPurchaseEnabled() const { return purchaseEnabled_; }
    void tapBuyBtn();

    // Runs after a purchase.
    std::function<void()> refreshCallback;
    void setTouchRect(const engine::Rect& rect) { touchRect_ = rect; }

    const MData::Shop& getShopData() const { return row_; }
    engine::Node* getBackground() const { return bg_; }
    engine::Label* getPriceLabel() const { return lblPrice_; }
    engine::Label* getAlreadyBuyLabel() const { return lblAlreadyBuy_; }

protected:
    PartsShopCell() = default;
    void onTouchEnded() override;

private:
    void buy();
    void showLook();

    // Carries the current price, so its price can differ from that of the row passed in.
    MData::Shop row_;
    // Starts false, so a cell without data ignores taps.
    bool purchaseEnabled_ = false;
    // Until the owner sets its own band, touches count within an area 852 wide and 1136 high.
    engine::Rect touchRect_{0.0f, 0.0f, 852.0f, 1136.0f};
    engine::Node* bg_ = nullptr;
    engine::Node* posLeft_ = nullptr;
    engine::Node* posRight_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Label* lblTitle_ = nullptr;
    engine::Label* lblPrice_ = nullptr;
    engine::Node* iconPrice_ = nullptr;
    engine::Label* lblAlreadyBuy_ = nullptr;
    // Made in code under posLeft_ and not looked up in the layout; null when the layout was
    // incomplete.
    engine::Label* text_ = nullptr;
    float titleScale_ = 1.0f;
};
