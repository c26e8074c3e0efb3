#pragma once

#include <functional>

#include "Common/CustomClassInterface.h"
#include "engine/base/Node.h"

namespace engine {
class Button;
class PageView;
class Ref;
}  // namespace engine
class PartsPageDotCluster;

// An endless carousel over pages numbered 1..n: the page view holds only the previous, the
// current and the next page, and after every turn the far page is dropped and the one beyond
// the new current page is added, so it scrolls round in both directions. Its layout names
// "PageView_1", "pageDot", "leftBtn" and "rightBtn".
class PartsSlideBannerBase : public engine::Node, public CustomClassInterface {
public:
    static constexpr float kThresholdShare = 0.25f;
    static constexpr const char* kDotOffFile = "dot_off.png";
    static constexpr const char* kDotOnFile = "dot_on.png";
    static constexpr float kDotSpacing = 25.0f;
    // A turn settles after the view's scroll (0.3 s) has surely ended.
    static constexpr float kSettleSeconds = 0.4f;
    static constexpr const char* kSettleKey = "bannerTurn";

    void onAssignMemberVariable() override;

    void initView();
    void setMaxPage(int n);
    void movePrevPage();
    void moveNextPage();
    void pageViewCallBack(engine::Ref* sender, int event);
    // The content of page (1-based), or none.
    virtual engine::Node* makeContents(int page) = 0;

    std::function<void(int page)> pageChangedCallback;

    int getCurrentPage() const { return current_; }
    int getMaxPage() const { return maxPage_; }
    engine::PageView* getPageView() const { return pageView_; }
    PartsPageDotCluster* getPageDot() const { return pageDot_; }
    engine::Button* getLeftButton() const { return leftBtn_; }
    engine::Button* getRightButton() const { return rightBtn_; }

protected:
    PartsSlideBannerBase() = default;

private:
    void settleTurn();
    // A page of the view's size holding the content of that number.
    engine::Node* makePage(int page);

    engine::PageView* pageView_ = nullptr;
    PartsPageDotCluster* pageDot_ = nullptr;
    engine::Button* leftBtn_ = nullptr;
    engine::Button* rightBtn_ = nullptr;
    int maxPage_ = 0;
    int current_ = 1;
};
