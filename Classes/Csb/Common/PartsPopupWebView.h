#pragma once

#include <functional>
#include <string>

#include "Common/CustomClassInterface.h"
#include "Common/PopupLayer.h"

namespace engine {
class WebView;
}

class PartsLargeTable;

// A web page in a large popup frame. A page that fails to load is hidden and a message popup
// offers to load it again.
class PartsPopupWebView : public PopupLayer, public CustomClassInterface {
public:
    static constexpr const char* kLayoutFile = "PartsPopupWebView.csb";
    static constexpr const char* kRetryTimerKey = "webview";
    static constexpr int kLoadFailedStringId = 48;
    static constexpr int kRetryStringId = 47;
    static constexpr int kCancelStringId = 5;

    static PartsPopupWebView* create();
    // Built with the address and title, not yet shown.
    static PartsPopupWebView* createPopup(const std::string& url, const std::string& title);

    void onRegisterCustomClass() override;
    void onAssignMemberVariable() override;
    void onEnter() override;
    // Wires the frame and starts loading; runs on the first entry.
    void initView();

    // Set by the opener before the popup is shown.
    std::string url;
    std::string title;
    // Called when the player closes the popup; may be empty.
    std::function<void()> closeCallback;

    engine::WebView* getWebView() const { return webView_; }
    PartsLargeTable* getFrame() const { return frame_; }

protected:
    PartsPopupWebView() = default;

private:
    void close();
    void offerRetry();

    PartsLargeTable* frame_ = nullptr;
    engine::Node* posRight_ = nullptr;
    engine::WebView* webView_ = nullptr;
    bool viewReady_ = false;
    bool closing_ = false;
};
