#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Label;

// Shows the text of an address. Loading goes through a fetch function (HttpClient GET by
// default); an answer without a status below 400 is a load failure.
class WebView : public Widget {
public:
    struct Result {
        bool ok = false;
        long code = 0;
        std::string body;
        std::string error;
    };
    // Must call `done` once, on the main thread.
    using Fetcher = std::function<void(const std::string& url, std::function<void(const Result&)> done)>;
    using ShouldStartCallback = std::function<bool(WebView* view, const std::string& url)>;
    using UrlCallback = std::function<void(WebView* view, const std::string& url)>;

    static WebView* create();
    bool init() override;
    ~WebView() override;

    // Installs the fetch of every web view; null restores the HTTP client.
    static void setFetcher(Fetcher fetcher);

    void loadURL(const std::string& url);
    void reload();
    void stopLoading();
    const std::string& getURL() const { return url_; }
    bool isLoading() const { return loading_; }
    // The text of the last page that loaded.
    const std::string& getContentText() const { return content_; }

    void setOnShouldStartLoading(ShouldStartCallback callback) { shouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(UrlCallback callback) { didFinish_ = std::move(callback); }
    void setOnDidFailLoading(UrlCallback callback) { didFail_ = std::move(callback); }

    void setContentSize(const Size& size) override;

protected:
    WebView() = default;

private:
    void finish(const std::string& url, const Result& result);

    std::string url_;
    std::string content_;
    bool loading_ = false;
    unsigned int request_ = 0;  // answers of an earlier, replaced load are ignored
    std::shared_ptr<WebView*> self_;
    Label* label_ = nullptr;
    ShouldStartCallback shouldStart_;
    UrlCallback didFinish_;
    UrlCallback didFail_;
};

}  // namespace engine
