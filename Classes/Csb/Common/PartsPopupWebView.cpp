/*
 * Shows a web page inside the large frame and offers a retry when loading fails. createPopup only
 * stores the address and title; the first onEnter builds the web view, sizes it from the frame's
 * position nodes and starts loading. A failure hides the view and schedules a message popup, whose
 * main button loads the same address again.
 */
#include "Csb/Common/PartsPopupWebView.h"

#include "Common/CommonText.h"
#include "Common/GameAssert.h"
#include "Csb/Common/PartsLargeTable.h"
#include "Csb/Common/PartsLargeTableReader.h"
#include "Csb/Common/PartsPopup.h"
#include "Csb/Common/PartsPopupWebViewReader.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/loader/LayoutLoader.h"
#include "engine/ui/WebView.h"

namespace {
}  // namespace

PartsPopupWebView* PartsPopupWebView::create() {
    auto* p = new PartsPopupWebView();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

PartsPopupWebView* PartsPopupWebView::createPopup(const std::string& url, const std::string& title) {
    PartsPopupWebViewReader::registerReader();
    auto* popup =
        dynamic_cast<PartsPopupWebView*>(engine::LayoutLoader::getInstance()->createNode(kLayoutFile));
    if (!popup) {
        GAME_ASSERT_REPORT();
        return nullptr;
    }
    popup->url = url;
    popup->title = title;
    return popup;
}

void PartsPopupWebView::onRegisterCustomClass() {
    PartsLargeTableReader::registerReader();
}

void PartsPopupWebView::onAssignMemberVariable() {
    frame_ = dynamic_cast<PartsLargeTable*>(getChildByName("FileNode_1"));
    posRight_ = getChildByName("scrollBasePosRight");
}

void PartsPopupWebView::onEnter() {
    PopupLayer::onEnter();
    if (!viewReady_) initView();
}

void PartsPopupWebView::initView() {
    // Set before the check, so a layout with missing nodes is reported once and not tried again on
    // re-entry.
    viewReady_ = true;
    if (!frame_ || !frame_->getPosBottom() || !frame_->getPosTop() || !posRight_) {
        GAME_ASSERT_REPORT();
        return;
    }
    frame_->setTitle(title);
    frame_->closeCallback = [this] { close(); };

    // The page fills the frame's content area, centred on it, out to "scrollBasePosRight".
    const engine::Vec2 bottom = frame_->getPosBottom()->getPosition() + frame_->getPosition();
    const engine::Vec2 top = frame_->getPosTop()->getPosition() + frame_->getPosition();
    // The area's nodes were shifted by the frame's position into this popup's coordinates, where
    // posRight_ already lies. With bottom (320, 100), top y 800 and right x 600, half the width is
    // 280: the view starts at (40, 100) and is 560 by 700.
    const float halfWidth = posRight_->getPositionX() - bottom.x;
    webView_ = engine::WebView::create();
    webView_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    webView_->setPosition(bottom.x - halfWidth, bottom.y);
    webView_->setContentSize(engine::Size(2.0f * halfWidth, top.y - bottom.y));
    webView_->setOnShouldStartLoading([](engine::WebView* view, const std::string&) {
        // Brings back a view that an earlier failure hid, once a retry starts loading.
        view->setVisible(true);
        return true;
    });
    webView_->setOnDidFailLoading([this](engine::WebView* view, const std::string&) {
        view->setVisible(false);
        scheduleOnce([this](float) { offerRetry(); }, 0.0f, kRetryTimerKey);
    });
    addChild(webView_);
    webView_->loadURL(url);
}

void PartsPopupWebView::close() {
    // A second tap during the closing animation would pop another popup off the stack.
    if (closing_) return;
    closing_ = true;
    // Runs while this popup is still in place, before the removal starts.
    if (closeCallback) closeCallback();
    removeDialog(nullptr);
}

void PartsPopupWebView::offerRetry() {
    // The retry callback holds this reference, so the popup stays valid even if it is closed while
    // the message is open.
    engine::RefPtr<PartsPopupWebView> self(this);
    // The overload with a name returns the popup unshown, so both buttons can be set up before
    // show.
    PartsPopup* retry = PartsPopup::createPopup(
        CommonText::get(kLoadFailedStringId),
        [self] {
            if (self->webView_) self->webView_->loadURL(self->url);
        },
        "");
    if (!retry) return;
    retry->setButtonText(CommonText::get(kRetryStringId));
    // Cancel has no callback and just closes the message; this popup stays open with its page
    // hidden.
    retry->setNegativeButton(CommonText::get(kCancelStringId), nullptr, true);
    retry->show();
    // Centred on the screen rather than on the popup's usual raised spot.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    retry->setPosition(win.width * 0.5f, win.height * 0.5f);
}
