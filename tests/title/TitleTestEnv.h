#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/GameDataFixture.h"

class HeadlessStage;
class PopupLayer;

// A loopback web server for the terms page: "/terms" answers with the status set last (200
// with a short text, or an error status), counting the requests.
class PageServer {
public:
    PageServer();
    ~PageServer();
    bool listening() const { return port_ > 0; }
    std::string url(const std::string& path) const;
    void setStatus(int status) { status_ = status; }
    int requests() const { return requests_; }

    static constexpr const char* kPageText = "Terms of Service: play fair.";

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> status_{200};
    std::atomic<int> requests_{0};
};

// An address on the loopback interface where nothing listens.
std::string closedLoopbackUrl();

// Real databases, a headless stage and an empty popup stack; the platform's advert calls are
// counted.
class TitleTest : public GameDataFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    HeadlessStage& stage() { return *stage_; }
    // Frames until `done` holds, waiting for HTTP answers in between; false after a few seconds.
    bool runUntil(const std::function<bool()>& done);
    // Long enough for a popup's opening or closing animation and the frame after it.
    void settle();
    static PopupLayer* topPopup();
    static std::string commonString(int id);
    static void setCommonString(int id, const std::string& text);

    int interstitials_ = 0;
    int bannerHides_ = 0;

private:
    std::unique_ptr<HeadlessStage> stage_;
};
