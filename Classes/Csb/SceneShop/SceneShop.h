#pragma once

#include <vector>

#include "Common/CustomClassInterface.h"
#include "Common/TabSceneBase.h"

class PartsLargeTable;
class PartsShopCell;
class ScrollViewEx;

// The Shop tab ("SceneShop.csb"), also opened by the coin and diamond counters: one cell per
// listed offer in table order, rebuilt after every purchase.
class SceneShop : public TabSceneBase, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "SceneShop.csb";
    static constexpr int kTitleStringId = 4;
    static constexpr float kScrollWidth = 640.0f;
    static constexpr float kCellGap = 20.0f;

    static SceneShop* create();
    static SceneShop* createFromLayout();

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onFinishedLoader() override;
    void onEnter() override;

    // Rebuilds the cells; keepOffset restores the scroll position.
    void reload(bool keepOffset);

    const std::vector<PartsShopCell*>& getCells() const { return cells_; }
    PartsLargeTable* getLargeTable() const { return largePopup_; }
    ScrollViewEx* getScrollView() const { return scroll_; }

protected:
    SceneShop() = default;

private:
    void afterPurchase();

    PartsLargeTable* largePopup_ = nullptr;
    ScrollViewEx* scroll_ = nullptr;
    float scrollHeight_ = 0.0f;
    std::vector<PartsShopCell*> cells_;  // children of the scroll view
    bool loaded_ = false;
};
