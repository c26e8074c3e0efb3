/*
 * Serves the arena calls and a time page over HTTP, or over TLS when a certificate is configured.
 * bind() opens the socket, run() drives the event loops from the calling thread, start() does so
 * from a background one, and stop() ends them for good. An admitted connection becomes a Session,
 * kept alive by its pending handlers, that cycles through awaitRequest(), readHeader(),
 * readBody(), dispatch() and respond(). Arena calls run on a separate worker pool and post their
 * replies back to the connection's strand. Limits and connection counts are shared through
 * ServerCore.
 */
#include "server/ArenaHttpServer.h"

#include "server/ArenaService.h"
#include "server/LogText.h"
#include "server/ServerLog.h"
#include "server/TimeDocument.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

constexpr int kListenBacklog = 1024;
// Bounds the loop count that run() derives from the processor count; an explicit ioThreads is not
// bounded by it.
constexpr int kMaxAutoIoThreads = 4;
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
// Room for the read that waits for a request's first bytes; the parser reads on from there when
// the request is longer.
constexpr std::size_t kReadChunk = 4096;
constexpr const char* kNtpPath = "/cgi-bin/ntp";

// Opens the file to find out, so a missing file and one without read permission both give false.
// The content is not looked at.
bool readable(const std::string& path) {
    std::ifstream file(path);
    return file.good();
}

// The path of a request target, without its query.
std::string pathOf(beast::string_view target) {
    // Without a '?' find() gives npos and substr() keeps the whole target; "/register?x=1" gives
    // "/register".
    const std::size_t query = target.find('?');
    return std::string(target.substr(0, query));
}

bool isTimeout(const beast::error_code& error) {
    return error == beast::error::timeout;
}

}  // namespace

namespace {

// What every connection shares: the rules, the limits, the workers and the connection counts.
struct ServerCore {
    ServerCore(ArenaService& s, const ArenaHttpServer::Config& c) : service(s), config(c) {}

    // Not owned: the service must outlive the server, as workers call it until run() has joined
    // them.
    ArenaService& service;
    ArenaHttpServer::Config config;
    // Made by run(), so it is null until then; sessions exist only once accepting has begun.
    std::unique_ptr<net::thread_pool> workers;
    // Guards connections and perAddress, since sessions may end on different loop or worker
    // threads.
    std::mutex countMutex;
    int connections = 0;
    std::unordered_map<std::string, int> perAddress;

    // Counts a new connection in, or refuses it past a cap.
    bool admit(const std::string& address) {
        // Both caps are checked before either count changes, so a refused connection leaves no
        // trace and must not call leave(). With a cap of 2 per address, the third connection finds
        // a count of 2 and is refused.
        std::lock_guard<std::mutex> lock(countMutex);
        if (connections >= config.maxConnections) return false;
        auto found = perAddress.find(address);
        if (found != perAddress.end() && found->second >= config.maxConnectionsPerAddress) return false;
        ++perAddress[address];
        ++connections;
        return true;
    }

    void leave(const std::string& address) {
        std::lock_guard<std::mutex> lock(countMutex);
        --connections;
        auto found = perAddress.find(address);
        // Erasing an address at zero keeps the map as small as the set of addresses now connected.
        if (found != perAddress.end() && --found->second <= 0) perAddress.erase(found);
    }
};

using Response = http::response<http::string_body>;

template <class Stream>
tcp::socket& socketOf(Stream& stream) {
    return beast::get_lowest_layer(stream).socket();
}

// One connection: reads requests one after the other, each within its deadline, hands the
// complete ones to the workers and writes their replies.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    // The address must have passed admit() already, because the destructor counts it out again.
    Session(ServerCore& server, Stream&& stream, std::string address)
        : server_(server), stream_(std::move(stream)), address_(std::move(address)) {}

    // Runs when the last handler holding the session is gone, so each way a connection can end
    // gives its place back once.
    ~Session() { server_.leave(address_); }

    void start() {
        // Covers the TLS handshake and the wait for the first bytes, so a client that connects and
        // stays silent is dropped.
        lowest().expires_after(std::chrono::milliseconds(server_.config.requestDeadlineMs));
        // The overload is picked by type at compile time, because a plain tcp_stream has no
        // async_handshake() to call.
        startTls(std::is_same<Stream, beast::tcp_stream>());
    }

private:
    beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }

    void startTls(std::true_type) { awaitRequest(true); }
    void startTls(std::false_type) {
        stream_.async_handshake(net::ssl::stream_base::server,
                                [self = this->shared_from_this()](beast::error_code error) {
                                    if (error) return self->close();
                                    self->awaitRequest(true);
                                });
    }

    // Between requests only the idle timeout runs; a request's deadline starts at its first byte.
    void awaitRequest(bool first) {
        // A client may send its next request before reading the reply. Those bytes are in the
        // buffer already, and waiting for more could stall until the timeout.
        if (buffer_.size() > 0) return readHeader();
        // The first request keeps the deadline set in start() instead.
        if (!first) lowest().expires_after(std::chrono::milliseconds(server_.config.idleTimeoutMs));
        stream_.async_read_some(buffer_.prepare(kReadChunk),
                                [self = this->shared_from_this()](beast::error_code error, std::size_t n) {
                                    if (error) return self->close();
                                    self->buffer_.commit(n);
                                    self->lowest().expires_after(
                                        std::chrono::milliseconds(self->server_.config.requestDeadlineMs));
                                    self->readHeader();
                                });
    }

    void readHeader() {
        // A parser handles one message, so each request gets a new one, and the limits must be set
        // on it again.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_.config.maxHeaderBytes));
        parser_->body_limit(server_.config.maxBodyBytes);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                                    if (error) return self->refuse(error);
                                    self->afterHeader();
                                });
    }

    void afterHeader() {
        const auto& header = parser_->get();
        // Such a client holds its body back until it is told to go on. When the message is already
        // complete there is nothing to wait for.
        if (!parser_->is_done() && beast::iequals(header[http::field::expect], "100-continue")) {
            // Sent only once the length is known to fit (the parser has checked it).
            auto interim = std::make_shared<http::response<http::empty_body>>(http::status::continue_,
                                                                              header.version());
            // async_write() keeps only a reference to the message, so the handler holds the shared
            // pointer until the write is over.
            http::async_write(stream_, *interim,
                              [self = this->shared_from_this(), interim](beast::error_code error, std::size_t) {
                                  if (error) return self->close();
                                  self->readBody();
                              });
            return;
        }
        readBody();
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             if (error) return self->refuse(error);
                             self->dispatch();
                         });
    }

    // A request that cannot be read whole: a status when one fits, then the connection closes.
    void refuse(const beast::error_code& error) {
        // The peer has gone, ran out of time or the operation was cancelled, so no reply is
        // attempted.
        if (error == http::error::end_of_stream || isTimeout(error) || error == net::error::eof ||
            error == net::error::connection_reset || error == net::error::operation_aborted) {
            return close();
        }
        // Whatever is neither an oversized body nor an oversized header counts as malformed and
        // gets 400.
        int status = 400;
        if (error == http::error::body_limit) status = 413;
        if (error == http::error::header_limit) status = 431;
        ArenaService::Reply reply;
        reply.status = status;
        reply.body = status == 413 ? "body too large" : status == 431 ? "header too large" : "bad request";
        std::string method = "-";
        std::string target = "-";
        // The method and target exist only once the header has been parsed; until then the log
        // shows "-" for both.
        if (parser_ && parser_->is_header_done()) {
            method = std::string(parser_->get().method_string());
            target = std::string(parser_->get().target());
        }
        // Not kept alive: after a failed parse there is no telling where the next request would
        // begin.
        respond(reply, false, method, target, 0, "text/plain");
    }

    void dispatch() {
        // Takes the message out of the parser; bytes after it stay in buffer_ for the next
        // request.
        http::request<http::string_body> request = parser_->release();
        parser_.reset();
        const bool keepAlive = request.keep_alive();
        std::string method(request.method_string());
        std::string target(request.target());
        const std::string path = pathOf(request.target());
        const std::size_t inBytes = request.body().size();

        // Answered right on the event loop, as it touches neither the service nor the storage.
        if (request.method() == http::verb::get && path == kNtpPath) {
            ArenaService::Reply reply;
            reply.body = TimeDocument::build(std::chrono::system_clock::now());
            return respond(reply, keepAlive, method, target, inBytes, "text/html");
        }
        // The size check comes first because substr(1) drops the leading slash and would throw on
        // an empty path. "/register" is looked up as "register"; "/" alone gets 404.
        if (request.method() != http::verb::post || path.size() < 2 ||
            !ArenaService::isArenaPath(path.substr(1))) {
            ArenaService::Reply reply;
            reply.status = 404;
            reply.body = "not found";
            return respond(reply, keepAlive, method, target, inBytes, "text/plain");
        }
        // The call may wait on the database or on PBKDF2; the event loop goes on meanwhile.
        net::post(*server_.workers, [self = this->shared_from_this(), request = std::move(request), keepAlive,
                                     method, target, path, inBytes]() mutable {
            ArenaService::Reply reply;
            // An exception leaving a pool thread would end the whole process, so it becomes a 500
            // for this one request.
            try {
                reply = self->server_.service.handle(path.substr(1), request.body(), self->address_);
            } catch (const std::exception&) {
                ServerLog::error("unexpected exception serving %s", LogText::escape(path).c_str());
                reply.status = 500;
                reply.body = "server error";
            }
            // The stream must not be touched from a worker thread; posting to its executor brings
            // the reply back to the connection's strand.
            net::post(self->stream_.get_executor(),
                      [self, reply = std::move(reply), keepAlive, method, target, inBytes]() {
                          self->respond(reply, keepAlive, method, target, inBytes,
                                        reply.status == 200 ? "application/octet-stream" : "text/plain");
                      });
        });
    }

    void respond(const ArenaService::Reply& reply, bool keepAlive, const std::string& method,
                 const std::string& target, std::size_t inBytes, const char* contentType) {
        if (server_.config.accessLog) {
            ServerLog::info("%s %s %d in=%zu out=%zu", LogText::escape(method).c_str(),
                            LogText::escape(target).c_str(), reply.status, inBytes, reply.body.size());
        }
        // 11 is Beast's way of writing HTTP/1.1. The response is shared because it has to outlive
        // this method until the write completes.
        auto response = std::make_shared<Response>(static_cast<http::status>(reply.status), 11);
        response->set(http::field::content_type, contentType);
        if (reply.retryAfterSeconds > 0) response->set(http::field::retry_after, std::to_string(reply.retryAfterSeconds));
        if (target == kNtpPath) response->set(http::field::cache_control, "no-store");
        response->body() = reply.body;
        response->keep_alive(keepAlive);
        // Works out Content-Length from the body, so it has to come after the body is set.
        response->prepare_payload();
        // The call may have outlasted the request's deadline. Without a new one the write could
        // time out at once.
        lowest().expires_after(std::chrono::milliseconds(server_.config.requestDeadlineMs));
        http::async_write(stream_, *response,
                          [self = this->shared_from_this(), response, keepAlive](beast::error_code error,
                                                                                 std::size_t) {
                              // A kept connection goes back to waiting, now under the idle timeout
                              // unless the next request is already buffered.
                              if (error || !keepAlive) return self->close();
                              self->awaitRequest(false);
                          });
    }

    void close() {
        // Errors are ignored because the peer may have closed first. Closing starts no new
        // operation, so the session goes once its last handler returns.
        beast::error_code ignored;
        socketOf(stream_).shutdown(tcp::socket::shutdown_both, ignored);
        socketOf(stream_).close(ignored);
    }

    ServerCore& server_;
    Stream stream_;
    // The key under which admit() counted this connection; leave() needs the same text.
    std::string address_;
    // Kept across requests, since one read can bring in the start of the next request.
    beast::flat_buffer buffer_;
    boost::optional<http::request_parser<http::string_body>> parser_;
};

}  // namespace

struct ArenaHttpServer::Impl {
    // Before the io_context: the sessions it still holds when destroyed count themselves out.
    ServerCore core;
    net::io_context io;
    std::unique_ptr<net::ssl::context> tls;
    tcp::acceptor acceptor{io};
    net::steady_timer acceptRetry{io};
    // The loops besides the one that run() drives in its caller's thread.
    std::vector<std::thread> loops;
    // Stays 0 until bind() has a listening socket, which run() and start() check.
    int boundPort = 0;
    std::atomic<bool> running{false};
    // Never reset, so a server that was stopped cannot be run again.
    std::atomic<bool> stopRequested{false};
    std::mutex runMutex;
    // Used by start() alone; a direct run() stays in its caller's thread.
    std::thread thread;

    Impl(ArenaService& s, const Config& c) : core(s, c) {}

    void accept();
    template <class Stream>
    void serve(Stream&& stream, std::string address) {
        // start() is a separate call because shared_from_this() works only once the shared pointer
        // owns the session, not in the constructor.
        std::make_shared<Session<Stream>>(core, std::move(stream), std::move(address))->start();
    }
};

void ArenaHttpServer::Impl::accept() {
    // Each socket gets a strand of its own, so the completion handlers of one connection never
    // overlap, however many loops are running.
    acceptor.async_accept(net::make_strand(io), [this](beast::error_code error, tcp::socket socket) {
        // The acceptor was closed, so the chain of accepts ends here.
        if (error == net::error::operation_aborted || !acceptor.is_open()) return;
        if (error) {
            // Out of descriptors, most likely: let closing connections free some.
            ServerLog::error("cannot accept a connection: %s", error.message().c_str());
            // Trying again at once could fail the same way over and over and keep the loop busy.
            acceptRetry.expires_after(kAcceptRetry);
            acceptRetry.async_wait([this](beast::error_code waited) {
                if (!waited) accept();
            });
            return;
        }
        beast::error_code ignored;
        const tcp::endpoint peer = socket.remote_endpoint(ignored);
        std::string address = peer.address().to_string(ignored);
        if (!core.admit(address)) {
            // Refused without an HTTP reply, and before a Session exists, so nothing is counted
            // out later.
            socket.close(ignored);
        } else {
            socket.set_option(tcp::no_delay(true), ignored);
            beast::tcp_stream plain(std::move(socket));
            if (tls) {
                serve(beast::ssl_stream<beast::tcp_stream>(std::move(plain), *tls), std::move(address));
            } else {
                serve(std::move(plain), std::move(address));
            }
        }
        // Each accept starts the next, so one at a time is pending.
        accept();
    });
}

ArenaHttpServer::ArenaHttpServer(ArenaService& service, const Config& config)
    : impl_(std::make_unique<Impl>(service, config)) {}

// Waits for the thread made by start(). A run() called directly must have returned before the
// server is destroyed.
ArenaHttpServer::~ArenaHttpServer() {
    stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool ArenaHttpServer::bind(std::string* error) {
    std::string ignored;
    // Lets the code below write a message without checking for null each time.
    if (!error) error = &ignored;
    Config& config = impl_->core.config;
    // True when exactly one of the two is given; with both empty the server speaks plain HTTP.
    if (config.tlsCert.empty() != config.tlsKey.empty()) {
        *error = "--tls-cert and --tls-key go together";
        return false;
    }
    if (!config.tlsCert.empty()) {
        if (!readable(config.tlsCert) || !readable(config.tlsKey)) {
            *error = "cannot read the TLS certificate or key";
            return false;
        }
        auto tls = std::make_unique<net::ssl::context>(net::ssl::context::tls_server);
        beast::error_code failed;
        // Leaves TLS 1.2 and newer.
        tls->set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                             net::ssl::context::no_sslv3 | net::ssl::context::no_tlsv1 |
                             net::ssl::context::no_tlsv1_1,
                         failed);
        // Each step runs only while none has failed, because a later success would clear the error
        // of an earlier one.
        if (!failed) tls->use_certificate_chain_file(config.tlsCert, failed);
        if (!failed) tls->use_private_key_file(config.tlsKey, net::ssl::context::pem, failed);
        if (failed) {
            *error = "the TLS certificate or key is not usable";
            return false;
        }
        // Stored only when fully loaded, as accept() and usesTls() take a non-null context to mean
        // that TLS is on.
        impl_->tls = std::move(tls);
    }

    beast::error_code failed;
    const net::ip::address address = net::ip::make_address(config.host, failed);
    if (failed) {
        *error = "cannot listen on " + config.host + ": not an IP address";
        return false;
    }
    const std::string where = config.host + ":" + std::to_string(config.port);
    tcp::acceptor& acceptor = impl_->acceptor;
    acceptor.open(address.is_v6() ? tcp::v6() : tcp::v4(), failed);
    // SO_REUSEADDR only lets a restart bind past connections in TIME_WAIT; without
    // SO_REUSEPORT a second server on a port in use fails here instead of sharing it.
    if (!failed) acceptor.set_option(tcp::acceptor::reuse_address(true), failed);
    if (!failed) acceptor.bind(tcp::endpoint(address, static_cast<unsigned short>(config.port)), failed);
    if (!failed) acceptor.listen(kListenBacklog, failed);
    if (failed) {
        *error = "cannot listen on " + where + ": " + failed.message();
        beast::error_code closing;
        // Closed again so that run() and start() refuse to go on after a failed bind.
        acceptor.close(closing);
        return false;
    }
    // Asked from the socket rather than the config: with port 0 the system picks a free one, and
    // this is where it becomes known.
    impl_->boundPort = acceptor.local_endpoint(failed).port();
    return !failed;
}

int ArenaHttpServer::port() const {
    return impl_->boundPort;
}

bool ArenaHttpServer::usesTls() const {
    return impl_->tls != nullptr;
}

bool ArenaHttpServer::run() {
    Impl& impl = *impl_;
    {
        // Held until the loops are set up, so stop() comes either before the check, which then
        // refuses, or after the setup, when it ends the loops.
        std::lock_guard<std::mutex> lock(impl.runMutex);
        if (!impl.acceptor.is_open() || impl.boundPort <= 0 || impl.stopRequested) return false;
        impl.core.workers =
            std::make_unique<net::thread_pool>(static_cast<std::size_t>(std::max(1, impl.core.config.threads)));
        // Must come before io.run(), which returns at once when nothing is pending.
        impl.accept();
        int loops = impl.core.config.ioThreads;
        if (loops <= 0) {
            // A quarter of the processors, from 1 to 4: 16 give 4, 8 give 2, and 2 give 0, raised
            // to 1. An unknown count, reported as 0, also gives 1.
            loops = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 4, 1, kMaxAutoIoThreads);
        }
        // Counts from 1 because the calling thread is a loop itself: 3 loops start 2 threads.
        for (int i = 1; i < loops; ++i) impl.loops.emplace_back([&impl] { impl.io.run(); });
        impl.running = true;
    }
    impl.io.run();
    for (std::thread& loop : impl.loops) loop.join();
    impl.loops.clear();
    // Calls still running finish before the service and storage can go away.
    impl.core.workers->join();
    impl.running = false;
    return true;
}

bool ArenaHttpServer::start() {
    // Needs a successful bind(), and refuses a second start while the first thread has not been
    // joined.
    if (!impl_->acceptor.is_open() || impl_->boundPort <= 0 || impl_->thread.joinable()) return false;
    impl_->thread = std::thread([this] { run(); });
    // Polls up to 2000 times with 1 ms sleeps, about two seconds or more, so that the result tells
    // whether the loops really came up.
    for (int i = 0; i < 2000 && !impl_->running && !impl_->stopRequested; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return impl_->running;
}

void ArenaHttpServer::stop() {
    Impl& impl = *impl_;
    {
        std::lock_guard<std::mutex> lock(impl.runMutex);
        impl.stopRequested = true;
        net::post(impl.io, [&impl] {
            beast::error_code ignored;
            impl.acceptor.close(ignored);
            impl.acceptRetry.cancel();
        });
        // Makes run() return in every loop without waiting for open connections to finish.
        impl.io.stop();
    }
    // A thread cannot join itself, so a stop() called from the server's own thread skips the wait.
    if (impl.thread.joinable() && impl.thread.get_id() != std::this_thread::get_id()) impl.thread.join();
}
