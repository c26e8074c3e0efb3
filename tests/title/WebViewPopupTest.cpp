// The web-page popup: loading into its frame, the retry offered after a failed load, closing.
#include <gtest/gtest.h>

#include "Common/PopupManager.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsPopupWebView.h"
#include "TitleTestEnv.h"
#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/WebView.h"
#include "support/HeadlessStage.h"
#include "support/UiDriver.h"

namespace {

class WebViewPopupTest : public TitleTest {
protected:
    // Uses EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value. A
    // null popup is therefore passed on, and the callers assert it themselves.
    PartsPopupWebView* open(const std::string& url) {
        PartsPopupWebView* popup = PartsPopupWebView::createPopup(url, "Terms");
        EXPECT_NE(popup, nullptr);
        if (popup) popup->show();
        return popup;
    }
    // The waits below rely on this being null while the page popup is on top and non-null once the
    // retry question covers it.
    static PartsPopup* retryPopup() { return dynamic_cast<PartsPopup*>(topPopup()); }
};

// Follows one popup through a 404, the retry question and a second, successful load, with the
// request count showing that each load really reached the server.
TEST_F(WebViewPopupTest, AFailedLoadOffersARetryThatLoadsTheSameAddressAgain) {
    PageServer pages;
    ASSERT_TRUE(pages.listening());
    pages.setStatus(404);
    const std::string url = pages.url("/terms");
    PartsPopupWebView* popup = open(url);
    ASSERT_NE(popup, nullptr);
    engine::WebView* view = popup->getWebView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getURL(), url);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(popup->getFrame()->getTitleLabel()->getString(), "Terms");

    // The page fills the frame's content area up to the right edge node.
    const float right = popup->getChildByName("scrollBasePosRight")->getPositionX();
    // The view's position plus its width must meet the right edge node, and its vertical position
    // the frame's bottom node, so the page neither falls short of the frame nor runs over it.
    EXPECT_FLOAT_EQ(view->getPositionX() + view->getContentSize().width, right);
    EXPECT_FLOAT_EQ(view->getPositionY(), popup->getFrame()->getPosBottom()->getPositionY());
    EXPECT_GT(view->getContentSize().height, 0.0f);

    ASSERT_TRUE(runUntil([] { return retryPopup() != nullptr; }));
    EXPECT_FALSE(view->isVisible());
    PartsPopup* retry = retryPopup();
    EXPECT_EQ(retry->getTextLabel()->getString(), commonString(PartsPopupWebView::kLoadFailedStringId));
    EXPECT_EQ(dynamic_cast<engine::Label*>(retry->getButton()->getChildByName("_lblBtn"))->getString(),
              commonString(PartsPopupWebView::kRetryStringId));
    ASSERT_NE(retry->getNegativeButton(), nullptr);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(retry->getPosition(), engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    // One request so far: the popup asks the player and does not load again by itself.
    EXPECT_EQ(pages.requests(), 1);

    // The server has to change its answer before the retry is tapped, as the address stays the
    // same.
    pages.setStatus(200);
    settle();
    ASSERT_TRUE(UiDriver::tapNode(retry->getButton()));
    ASSERT_TRUE(runUntil([&] { return !view->getContentText().empty(); }));
    EXPECT_EQ(view->getContentText(), PageServer::kPageText);
    EXPECT_TRUE(view->isVisible());
    // The second request proves that the text came from a new load.
    EXPECT_EQ(pages.requests(), 2);
    EXPECT_EQ(topPopup(), popup);
    EXPECT_EQ(PopupManager::getInstance()->size(), 1u);
}

// A refused connection must lead to the same retry question as an error status. Declining it
// leaves the page popup open with its view hidden and no load running, and the close button then
// works as usual.
TEST_F(WebViewPopupTest, NothingListeningIsAFailedLoadAndCancelLeavesThePageClosed) {
    PartsPopupWebView* popup = open(closedLoopbackUrl());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(runUntil([] { return retryPopup() != nullptr; }));
    settle();
    ASSERT_TRUE(UiDriver::tapNode(retryPopup()->getNegativeButton()));
    settle();
    EXPECT_EQ(topPopup(), popup);
    EXPECT_FALSE(popup->getWebView()->isVisible());
    EXPECT_FALSE(popup->getWebView()->isLoading());

    int closes = 0;
    // The callback holds a reference to the local counter, so the popup has to finish closing, as
    // settle() allows, before the test returns.
    popup->closeCallback = [&] { ++closes; };
    engine::Button* close = popup->getFrame()->getCloseButton();
    ASSERT_TRUE(UiDriver::tapNode(close));
    // The result is ignored because the tap may be refused at this point; what matters is that the
    // callback still runs only once.
    UiDriver::tapNode(close);  // again during the closing animation
    settle();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(PopupManager::getInstance()->empty());
}

}  // namespace
