/*
 * Runs a carousel with just three pages in the view. setMaxPage has to come before initView, which
 * does nothing while the count is 0. A swipe or an arrow only scrolls the view; pageViewCallBack
 * then waits out the scroll, and settleTurn moves current_, tells the dots and the callback, and
 * rebuilds the far page so that the middle page is shown again. Page numbers start at 1, view
 * indexes and dots at 0.
 */
#include "Csb/SceneGacha/PartsSlideBannerBase.h"

#include "Common/GameAssert.h"
#include "Csb/Common/PartsPageDotCluster.h"
#include "Work/GachaSceneRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"

namespace {
// The three pages the view holds.
constexpr ssize_t kPrevious = 0;
constexpr ssize_t kCurrent = 1;
constexpr ssize_t kNext = 2;
}  // namespace

void PartsSlideBannerBase::onAssignMemberVariable() {
    pageView_ = dynamic_cast<engine::PageView*>(getChildByName("PageView_1"));
    pageDot_ = dynamic_cast<PartsPageDotCluster*>(getChildByName("pageDot"));
    leftBtn_ = dynamic_cast<engine::Button*>(getChildByName("leftBtn"));
    rightBtn_ = dynamic_cast<engine::Button*>(getChildByName("rightBtn"));
    if (!pageView_ || !pageDot_ || !leftBtn_ || !rightBtn_) GAME_ASSERT_REPORT();
}

// The count is kept even without dots, since initView and the wrapping depend on it.
void PartsSlideBannerBase::setMaxPage(int n) {
    maxPage_ = n;
    if (!pageDot_) return;
    pageDot_->offFile = kDotOffFile;
    pageDot_->onFile = kDotOnFile;
    pageDot_->spacing = kDotSpacing;
    pageDot_->setNumberOfPage(n);
    pageDot_->setPage(0);
}

engine::Node* PartsSlideBannerBase::makePage(int page) {
    engine::Panel* holder = engine::Panel::create();
    holder->setContentSize(pageView_->getContentSize());
    holder->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    holder->setClippingEnabled(true);
    if (engine::Node* content = makeContents(page)) {
        // A content shown before sits in a page that is gone or about to go.
        if (content->getParent()) content->removeFromParent();
        content->setPosition(holder->getContentSize().width * 0.5f, holder->getContentSize().height * 0.5f);
        holder->addChild(content);
    }
    return holder;
}

void PartsSlideBannerBase::initView() {
    if (!pageView_ || maxPage_ <= 0) return;
    pageView_->setTurnShare(kThresholdShare);
    pageView_->removeAllPages();
    current_ = 1;
    pageView_->addPage(makePage(1));
    pageView_->addPage(makePage(GachaSceneRules::wrapPage(2, maxPage_)));
    // Inserted in front last: with 5 pages the view goes from 1, 2 to 5, 1, 2, and index 1 is page
    // 1.
    pageView_->insertPage(makePage(maxPage_), 0);
    pageView_->setCurrentPageIndex(kCurrent);
    pageView_->addPageEventListener([this](engine::Ref* sender, engine::PageView::EventType) {
        pageViewCallBack(sender, 0);
    });
    for (engine::Button* button : {leftBtn_, rightBtn_}) {
        if (!button) continue;
        button->setPressedActionEnabled(true);
        const bool forward = button == rightBtn_;
        button->addTouchEventListener([this, forward](engine::Ref*, engine::Widget::TouchEventType type) {
            if (type != engine::Widget::TouchEventType::ENDED) return;
            if (forward)
                moveNextPage();
            else
                movePrevPage();
        });
    }
}

// Only scrolls: current_ stays as it is until settleTurn sees which index the view came to.
void PartsSlideBannerBase::movePrevPage() {
    if (pageView_) pageView_->scrollToPage(pageView_->getCurrentPageIndex() - 1);
}

void PartsSlideBannerBase::moveNextPage() {
    if (pageView_) pageView_->scrollToPage(pageView_->getCurrentPageIndex() + 1);
}

void PartsSlideBannerBase::pageViewCallBack(engine::Ref*, int) {
    // The view tells of a turn as its scroll starts; the pages move once it has ended.
    scheduleOnce([this](float) { settleTurn(); }, kSettleSeconds, kSettleKey);
}

void PartsSlideBannerBase::settleTurn() {
    if (!pageView_) return;
    const ssize_t index = pageView_->getCurrentPageIndex();
    // The view is back on the middle page, so there is no turn to settle.
    if (index == kCurrent) return;
    const bool forward = index == kNext;
    current_ = GachaSceneRules::wrapPage(current_ + (forward ? 1 : -1), maxPage_);
    if (pageDot_) pageDot_->setPage(current_ - 1);
    // The callback gets the new page number while the view still holds the old three pages.
    if (pageChangedCallback) pageChangedCallback(current_);
    if (forward) {
        // With 5 pages, a turn from 1 to 2 cuts 5, 1, 2 down to 1, 2; index 1 is now page 2, and
        // page 3 joins at the end.
        pageView_->removePageAtIndex(kPrevious);
        pageView_->setCurrentPageIndex(kCurrent);
        pageView_->addPage(makePage(GachaSceneRules::wrapPage(current_ + 1, maxPage_)));
    } else {
        pageView_->removePageAtIndex(static_cast<ssize_t>(pageView_->getPages().size()) - 1);
        pageView_->setCurrentPageIndex(kCurrent);
        pageView_->insertPage(makePage(GachaSceneRules::wrapPage(current_ - 1, maxPage_)), 0);
        // Inserting in front shifts the others: on a turn from 1 back to 5 the view holds 5, 1 and
        // then 4, 5, 1, so index 1 is set again to show page 5.
        pageView_->setCurrentPageIndex(kCurrent);
    }
}
