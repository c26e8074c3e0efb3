/*
 * Gives the title tests their surroundings: a loopback HTTP server on its own thread, an address
 * that refuses connections, and a fixture joining game data, a headless stage and counted advert
 * calls. The test thread moves the stage frame by frame through runUntil() or settle() while the
 * server thread answers, so the status and the request count they share are atomic. The popup
 * stack and the battle flag belong to singletons, which is why SetUp() resets them before each
 * test.
 */
#include "TitleTestEnv.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "Common/PopupManager.h"
#include "Csb/SceneBattle/BattleManager.h"
#include "Database/MDataManager/MDataTableCommonManager.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformBridge.h"
#include "support/HeadlessStage.h"

using engine::PlatformBridge;

PageServer::PageServer() {
    server_.Get("/terms", [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        res.status = status_;
        res.set_content(status_ < 400 ? kPageText : "missing", "text/plain");
    });
    // One request per connection, so stopping never waits on an idle kept-alive one.
    server_.set_keep_alive_max_count(1);
    // Binding happens on the calling thread, so the port is known and url() is usable once the
    // constructor returns; only the accept loop moves to the thread.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // With no port there is no thread either; listening() is then false and the destructor has
    // nothing to join.
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits at most 500 times 2 ms, about a second, for the accept loop to come up.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// The loop has to be stopped before the join, which would otherwise wait for it without end.
PageServer::~PageServer() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
}

std::string PageServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string closedLoopbackUrl() {
    // A port the kernel just handed out and took back has no listener.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the kernel to choose a free one; getsockname() then reads back which
    // one it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/terms";
}

void TitleTest::SetUp() {
    GameDataFixture::SetUp();
    stage_ = std::make_unique<HeadlessStage>();
    PopupManager::getInstance()->clear();
    BattleManager::getInstance()->setIsGachaing(false);
    PlatformBridge::registerMethod("AdManager", "showInterstitial", "()V", [this](const auto&) {
        ++interstitials_;
        return PlatformBridge::Value::none();
    });
    PlatformBridge::registerMethod("AdManager", "setVisibleBanner", "(Z)V", [this](const auto& args) {
        if (!args.empty() && !args[0].flag) ++bannerHides_;
        return PlatformBridge::Value::none();
    });
}

void TitleTest::TearDown() {
    PopupManager::getInstance()->clear();
    engine::HttpClient::destroyInstance();
    stage_.reset();
    GameDataFixture::TearDown();
}

// Checks before each frame and once more after the last. The 5 ms sleep gives the network real
// time, since a thousand headless frames alone could be over before an answer arrives; the limit
// is thus at least five seconds.
bool TitleTest::runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        stage_->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

void TitleTest::settle() {
    stage_->seconds(0.5);
}

PopupLayer* TitleTest::topPopup() {
    return PopupManager::getInstance()->top();
}

std::string TitleTest::commonString(int id) {
    // A missing string becomes empty, because a std::string must not be built from a null pointer.
    const char* text = MDataTableCommonManager::getInstance()->getCommonString(id);
    return text ? text : "";
}

// Changes an existing row only; an id that is not in the table stays absent. The manager is
// deleted after the write so that the next lookup goes through a new instance and not through
// texts read earlier.
void TitleTest::setCommonString(int id, const std::string& text) {
    execMaster("UPDATE m_common_string SET text = '" + text + "' WHERE id = " + std::to_string(id));
    MDataTableCommonManager::deleteInstance();
}
