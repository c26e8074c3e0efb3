#include "server/ArenaHttpServer.h"

#include "server/ArenaService.h"
#include "server/ServerLog.h"
#include "server/TimeDocument.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace {

constexpr const char* kArenaPaths[] = {"register",    "get/battleinfo2",  "change/name",
                                       "change/item", "change/character", "send/battleresult"};
constexpr std::size_t kKeepAliveRequests = 1000;
constexpr int kReadTimeoutSeconds = 10;
// Debian's cpp-httplib listens with a backlog of 5: a burst of new connections overflows it,
// and the kernel drops connections that the clients believe open.
constexpr int kListenBacklog = 1024;

template <class Base>
class WideBacklogServer : public Base {
public:
    using Base::Base;
    bool widenBacklog() { return ::listen(this->svr_sock_, kListenBacklog) == 0; }
};

#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
bool readable(const std::string& path) {
    std::ifstream file(path);
    return file.good();
}
#endif

}  // namespace

struct ArenaHttpServer::Impl {
    ArenaService& service;
    Config config;
    std::unique_ptr<httplib::Server> server;
    int boundPort = 0;
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> stopRequested{false};
    std::thread thread;
    std::function<bool()> widenBacklog;

    Impl(ArenaService& s, const Config& c) : service(s), config(c) {}

    void installRoutes() {
        for (const char* path : kArenaPaths) {
            std::string name(path);
            server->Post("/" + name,
                         [this, name](const httplib::Request& request, httplib::Response& response) {
                             ArenaService::Reply reply = service.handle(name, request.body);
                             response.status = reply.status;
                             response.set_content(
                                 reply.body, reply.status == 200 ? "application/octet-stream" : "text/plain");
                         });
        }
        server->Get("/cgi-bin/ntp", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Cache-Control", "no-store");
            response.set_content(TimeDocument::build(std::chrono::system_clock::now()), "text/html");
        });
        server->set_exception_handler(
            [](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
                ServerLog::error("unexpected exception serving %s", request.path.c_str());
                response.status = 500;
                response.set_content("server error", "text/plain");
            });
        if (config.accessLog) {
            server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
                ServerLog::info("%s %s %d in=%zu out=%zu", request.method.c_str(), request.path.c_str(),
                                response.status, request.body.size(), response.body.size());
            });
        }
    }
};

ArenaHttpServer::ArenaHttpServer(ArenaService& service, const Config& config)
    : impl_(std::make_unique<Impl>(service, config)) {}

ArenaHttpServer::~ArenaHttpServer() {
    stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool ArenaHttpServer::bind(std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    Config& config = impl_->config;
    if (config.tlsCert.empty() != config.tlsKey.empty()) {
        *error = "--tls-cert and --tls-key go together";
        return false;
    }
    if (!config.tlsCert.empty()) {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        if (!readable(config.tlsCert) || !readable(config.tlsKey)) {
            *error = "cannot read the TLS certificate or key";
            return false;
        }
        auto secure = std::make_unique<WideBacklogServer<httplib::SSLServer>>(config.tlsCert.c_str(),
                                                                              config.tlsKey.c_str());
        if (!secure->is_valid()) {
            *error = "the TLS certificate or key is not usable";
            return false;
        }
        impl_->widenBacklog = [raw = secure.get()] { return raw->widenBacklog(); };
        impl_->server = std::move(secure);
#else
        *error = "this build has no TLS support";
        return false;
#endif
    } else {
        auto plain = std::make_unique<WideBacklogServer<httplib::Server>>();
        impl_->widenBacklog = [raw = plain.get()] { return raw->widenBacklog(); };
        impl_->server = std::move(plain);
    }
    httplib::Server& server = *impl_->server;
    const int threads = config.threads > 0 ? config.threads : 1;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_payload_max_length(config.maxBodyBytes);
    server.set_keep_alive_max_count(kKeepAliveRequests);
    server.set_read_timeout(kReadTimeoutSeconds, 0);
    server.set_tcp_nodelay(true);
    impl_->installRoutes();

    if (config.port == 0) {
        impl_->boundPort = server.bind_to_any_port(config.host);
        if (impl_->boundPort <= 0) {
            *error = "cannot listen on " + config.host;
            return false;
        }
    } else {
        if (!server.bind_to_port(config.host, config.port)) {
            *error = "cannot listen on " + config.host + ":" + std::to_string(config.port);
            return false;
        }
        impl_->boundPort = config.port;
    }
    if (!impl_->widenBacklog()) ServerLog::error("cannot widen the listen backlog");
    return true;
}

int ArenaHttpServer::port() const {
    return impl_->boundPort;
}

bool ArenaHttpServer::usesTls() const {
    return !impl_->config.tlsCert.empty();
}

bool ArenaHttpServer::run() {
    if (!impl_->server || impl_->boundPort <= 0) return false;
    impl_->started = true;
    bool served = true;
    if (!impl_->stopRequested) served = impl_->server->listen_after_bind();
    impl_->finished = true;
    return served;
}

bool ArenaHttpServer::start() {
    if (!impl_->server || impl_->boundPort <= 0 || impl_->thread.joinable()) return false;
    impl_->thread = std::thread([this] { run(); });
    for (int i = 0; i < 2000 && !impl_->server->is_running() && !impl_->finished; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return impl_->server->is_running();
}

void ArenaHttpServer::stop() {
    impl_->stopRequested = true;
    if (!impl_->server || !impl_->started) return;
    // listen_after_bind may not have marked itself running yet; keep asking until it ends.
    while (!impl_->finished) {
        if (impl_->server->is_running()) impl_->server->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
