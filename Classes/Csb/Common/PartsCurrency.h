#pragma once

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
class EventListenerCustom;
class Label;
}  // namespace engine

// What the coin and diamond counters share: the amount in "table_coin_2/_lblCoin", kept within
// a share of the counter's width, a redraw at every "kEventReload", and "Button_1" opening the
// shop.
class PartsCurrency : public engine::Node, public CustomClassInterface {
public:
    static constexpr const char* kEventReload = "kEventReload";
    static constexpr const char* kShopLayout = "SceneShop.csb";
    static constexpr int kShopTitleStringId = 4;
    // Share of the counter's width the amount may take.
    static constexpr float kAmountShare = 0.65f;

    // The scale that keeps a label of `labelWidth` (unscaled) within the share of
    // `counterWidth`: the base scale when it fits.
    static float fitScale(float baseScale, float labelWidth, float counterWidth);

    void onAssignMemberVariable() override;
    void onEnter() override;
    void onExit() override;

    engine::Label* getAmountLabel() const { return lblCoin_; }
    engine::Button* getShopButton() const { return button_; }

protected:
    PartsCurrency() = default;
    // Reads the user's value and shows it.
    virtual void redraw() = 0;
    // "%d" of amount, fitted.
    void showAmount(int amount);
    engine::Node* getTable() const { return table_; }

private:
    void openShop();

    engine::Node* table_ = nullptr;
    engine::Label* lblCoin_ = nullptr;
    engine::Button* button_ = nullptr;
    float baseScale_ = 1.0f;
    engine::EventListenerCustom* reloadListener_ = nullptr;  // owned by the dispatcher
};
