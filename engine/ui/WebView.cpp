/*
 * Fetches an address and shows the answer's body in a label. loadURL() numbers each load and
 * passes the shared fetcher a callback; the callback reaches finish() only when the view still
 * exists and the number is still current. finish() then updates the text and tells the owner.
 */
#include "engine/ui/WebView.h"

#include "engine/platform/HttpClient.h"
#include "engine/ui/Label.h"

namespace engine {

namespace {

void httpFetch(const std::string& url, std::function<void(const WebView::Result&)> done) {
    HttpRequest request;
    request.setRequestType(HttpRequest::Type::Get);
    request.setUrl(url);
    request.setResponseCallback([done](HttpClient*, HttpResponse* response) {
        WebView::Result r;
        r.ok = response && response->isSucceed();
        r.code = response ? response->getResponseCode() : HttpResponse::kNoResponse;
        if (response) {
            r.body = response->getResponseData();
            r.error = response->getErrorBuffer();
        }
        done(r);
    });
    HttpClient::getInstance()->send(std::move(request));
}

WebView::Fetcher& fetcher() {
    static WebView::Fetcher f = httpFetch;
    return f;
}

}  // namespace

void WebView::setFetcher(Fetcher f) {
    fetcher() = f ? std::move(f) : Fetcher(httpFetch);
}

WebView* WebView::create() {
    auto* w = new WebView();
    if (!w->init()) {
        w->release();
        return nullptr;
    }
    w->autorelease();
    return w;
}

bool WebView::init() {
    if (!Widget::init()) return false;
    // A shared cell with the view's address: the destructor nulls it, so late answers can tell
    // that the view is gone.
    self_ = std::make_shared<WebView*>(this);
    label_ = Label::createWithSystemFont("", "", 24.0f);
    label_->setAnchorPoint(Vec2(0.0f, 1.0f));
    addChild(label_, 0, kInternalTag);
    return true;
}

WebView::~WebView() {
    if (self_) *self_ = nullptr;
}

void WebView::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The size may be set before init() has made the label.
    if (!label_) return;
    label_->setWidth(size.width);
    label_->setPosition(0.0f, size.height);
}

void WebView::loadURL(const std::string& url) {
    // A veto leaves the address and a load already running as they were.
    if (shouldStart_ && !shouldStart_(this, url)) return;
    url_ = url;
    loading_ = true;
    // Loading twice gives 1 and 2; an answer carrying 1 no longer matches and is dropped.
    const unsigned int request = ++request_;
    std::weak_ptr<WebView*> weak = self_;
    fetcher()(url, [weak, request, url](const Result& result) {
        auto alive = weak.lock();
        if (!alive || !*alive) return;  // the view went away meanwhile
        WebView* view = *alive;
        if (view->request_ != request) return;
        view->finish(url, result);
    });
}

void WebView::reload() {
    if (!url_.empty()) loadURL(url_);
}

void WebView::stopLoading() {
    if (!loading_) return;
    loading_ = false;
    // Makes the pending answer stale, since the fetch itself is not cancelled.
    ++request_;
}

void WebView::finish(const std::string& url, const Result& result) {
    loading_ = false;
    // A callback may drop the last reference to this view. On failure the old text stays.
    retain();
    if (result.ok && result.code < 400) {
        content_ = result.body;
        label_->setString(content_);
        if (didFinish_) didFinish_(this, url);
    } else if (didFail_) {
        didFail_(this, url);
    }
    release();
}

}  // namespace engine
